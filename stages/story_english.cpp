// The story told in English: the same entries as the Japanese, in the same order and by
// the same speakers, each written to read naturally rather than word for word. Jin is a
// courier pilot of few words; Captain Garuda a loud old sky pirate with his crew Botts and
// Milo; Weiss a mercenary who keeps his word; Celesta the magician of the City of Mist; Ord
// the high priest of the Order of Dawn; Voltein the god he wakes.
//
// The first row names the speaker in brackets and the speech follows on the rows after it,
// with as many rows as the Japanese entry has. The final monologue has no speaker row. The
// texts are plain ASCII without a backslash or a tilde, so they read the same in Shift-JIS.
#include "stages/story.h"

#include <iterator>

namespace {

// Stage 1, before the pirates' flagship.
constexpr const char* kConversation1[] = {
    "[JIN];Found you, sky pirates.;You robbed my convoy. I want the Key back.",
    "[CAPTAIN GARUDA];Well now, chasing us in one little ship?;I'll give you this much, boy: you've got nerve.",
    "[JIN];Save the compliments.;Drop the cargo and fly back to your nest.",
    "[CAPTAIN GARUDA];Gahaha! You hear that, lads?",
    "[BOTTS];Aye, Cap'n! The little runt means it!;He really wants a go at the lot of us!",
    "[MILO];Awful dangerous toy for a kid's game,;wouldn't you say?",
    "[CAPTAIN GARUDA];You know what that Key is worth, boy?;Enough to buy a whole kingdom outright.",
    "[CAPTAIN GARUDA];And the buyer's the Order of Dawn.;Bit late to go handing it back now, eh?",
    "[JIN];The Order...?;Then they're the last ones who get it!",
    "[CAPTAIN GARUDA];Mouthy little whelp, aren't you?;The Black Whale's big guns will;scatter you across the clouds!",
};

// Stage 1, after the flagship falls.
constexpr const char* kConversation2[] = {
    "[CAPTAIN GARUDA];Urgh... my Black Whale, brought down;by a snot-nosed kid like you...",
    "[JIN];It's over, Garuda.;Where is the Key?",
    "[JIN];And don't tell me it's already;in the Order's hands.",
    "[CAPTAIN GARUDA];West canyon. Weiss the merc is hauling it.",
};

// Stage 2, before the mercenary's gunship.
constexpr const char* kConversation3[] = {
    "[JIN];An Order transport, deep in the canyon.;So that's what is carrying the Key.;No escort at all... Something's off.",
    "[WEISS];Road's closed past this point, kid.",
    "[JIN];So you're Weiss, the mercenary.",
    "[WEISS];So Garuda talked. The Order's just money;to me, but a job I take, I finish.;That's how I do business.",
    "[JIN];Then I'll force my way through!",
    "[WEISS];Good eyes. I like that.;...But don't expect me to go easy on you.",
};

// Stage 2, after the gunship.
constexpr const char* kConversation4[] = {
    "[JIN];That settles it, Weiss.",
    "[WEISS];Job's done. Your transport's past the fog.",
    "[JIN];What does the Order want with the Key?",
    "[WEISS];To wake something old in the Sky Tower.",
    "[JIN];Something old...?;I can't just let that happen.",
    "[WEISS];A magician waits in the City of Mist.;Try not to get shot down, kid.",
};

// Stage 3, before the magician.
constexpr const char* kConversation5[] = {
    "[CELESTA];Welcome to the City of Mist, little stray.",
    "[JIN];You're the magician Weiss told me about.",
    "[CELESTA];Yes, I am Celesta, keeper of the gate.;Beyond it the Sky Tower is close at hand.;But I don't intend to let you pass.",
    "[JIN];What is the Order trying to wake?;You know, don't you?;And still you just go along with it?",
    "[CELESTA];...Voltein. An ancient god of ruin.",
    "[CELESTA];High Priest Ord says it will purify the world.",
    "[JIN];And you honestly believe he's right?",
    "[CELESTA];I don't know. That is why I must see;if you have the strength to stop him.;...Show me you can get past my magic.",
    "[JIN];I don't much like being tested...;but fine. I accept!",
    "[CELESTA];Oh, I do like that answer.",
    "[CELESTA];Now then, shall we begin?",
};

// Stage 3, after the magician's trial.
constexpr const char* kConversation6[] = {
    "[JIN];Satisfied now, Celesta?",
    "[CELESTA];Yes... You can stop him. I'm sure of it.",
    "[JIN];Tell me the way to the Sky Tower.",
    "[CELESTA];Past the city floats the Order's citadel.;Its highest level is the Sky Tower.;The High Priest has already begun the rite.",
    "[JIN];Got it. I'm on my way.",
    "[CELESTA];Be careful. The citadel's guardians;know neither words nor mercy.",
};

// Stage 4, before the citadel's guardian: Jin alone.
constexpr const char* kConversation7[] = {
    "[JIN];So this is the heart of the citadel...",
    "[JIN];Something big is coming.;Take it down, then straight up to the tower!",
};

// Stage 4, after the guardian.
constexpr const char* kConversation8[] = {
    "[JIN];The guardian's gone quiet...;The Sky Tower is right above me.;Wait there, Ord. I'm coming for you.",
};

// Stage 5, before the high priest.
constexpr const char* kConversation9[] = {
    "[HIGH PRIEST ORD];So you have come this far, young wing.",
    "[JIN];High Priest Ord... Where is the Key?!",
    "[HIGH PRIEST ORD];Patience. Behold the summit of this tower.;The Key already rests upon the altar.",
    "[HIGH PRIEST ORD];Men fight, plunder, and foul the sky.;Pirates, mercenaries, you couriers too:;all are but part of that filth.",
    "[JIN];So you'll just burn everything down?;That's a pretty selfish way to think.",
    "[HIGH PRIEST ORD];Not selfish. It is salvation.",
    "[HIGH PRIEST ORD];When Voltein awakens, the defiled;earth will be washed clean in fire.",
    "[HIGH PRIEST ORD];And from the ashes a new world;will bloom, free of all strife.",
    "[HIGH PRIEST ORD];Celesta wavered. Weiss walked away.;But my faith does not falter.",
    "[HIGH PRIEST ORD];Surely you understand. You, of all;people, know the pain of being robbed.",
    "[HIGH PRIEST ORD];Come, fold your wings.;Let us greet the new dawn together.;This is the last mercy I will offer.",
    "[JIN];Sorry, but no.;Nobody wants flowers grown on ashes.;I'll keep flying the sky we have now!",
    "[HIGH PRIEST ORD];Fool...;Then I shall burn you, wings and all.",
    "[HIGH PRIEST ORD];Come, then, courier boy!",
    "[HIGH PRIEST ORD];Kneel before the flames of god!",
    "[JIN];Here I come...!;Let's finish this!",
};

// Jin's demand, made twice: before and after the high priest's confession.
constexpr const char* kStopTheRite = "[JIN];Stop the rite right now, Ord!";

// Stage 5, after the high priest falls; the citadel starts to break apart.
constexpr const char* kConversation10[] = {
    "[JIN];It's over, Ord.",
    "[HIGH PRIEST ORD];Ngh... Not yet... It is not over...",
    "[HIGH PRIEST ORD];The rite is already complete.;The Key has woken upon the altar,;and Voltein's heartbeat fills the tower.",
    "[HIGH PRIEST ORD];Do you hear it? That deep echo?;From a thousand years of sleep, god returns.;No one can stop it now.",
    kStopTheRite,
    "[HIGH PRIEST ORD];Heh... hahaha...",
    "[HIGH PRIEST ORD];There never was a way to stop it.;I merely opened the door.",
    "[HIGH PRIEST ORD];The rest lies in god's hands.;The world shall be made pure...",
    kStopTheRite,
    "[JIN];What was that explosion?!",
    "[HIGH PRIEST ORD];Oh... oh...!;Our god... has awoken...!",
    "[JIN];The tower... it's coming apart...!",
    "[HIGH PRIEST ORD];Bear witness, young wing,;to the end of the old world...",
    "[HIGH PRIEST ORD];O god, I beg you: burn this defiled;world away, and my sins along with it.;My part ends here...",
    "[JIN];Ord! Wait!",
    "[HIGH PRIEST ORD];Farewell... courier boy.;Let us hope your sky is still there.",
    "[JIN];Damn it...!;Something's up there, on top of the tower!",
    "[HIGH PRIEST ORD];...Voltein... my god...",
    "[JIN];No choice. Time to settle this!",
};

// Stage 6: the awakened god speaks, one row at a time, with no name.
constexpr const char* kConversation11[] = {
    "I am Voltein, back from a thousand years' sleep.",
    "Little wing, you too are filth to be burned.",
    "Come. In the flames, all becomes one again.",
};

struct EnglishConversation {
  const char* const* texts;
  int count;
};

template <int N>
constexpr EnglishConversation Told(const char* const (&texts)[N]) {
  return {texts, N};
}

constexpr EnglishConversation kConversations[kConversationCount + 1] = {
    {nullptr, 0},           Told(kConversation1), Told(kConversation2),  Told(kConversation3),
    Told(kConversation4),   Told(kConversation5), Told(kConversation6),  Told(kConversation7),
    Told(kConversation8),   Told(kConversation9), Told(kConversation10), Told(kConversation11),
};

constexpr const char* kSpeakerNames[] = {"",      "JIN",     "CAPTAIN GARUDA",   "BOTTS",  "MILO",
                                         "WEISS", "CELESTA", "HIGH PRIEST ORD", "VOLTEIN"};
static_assert(std::size(kSpeakerNames) == Speaker::FinalEnemy + 1);

}  // namespace

int EnglishStoryEntryCount(int32_t number) {
  if (number < 1 || number > kConversationCount) return 0;
  return kConversations[number].count;
}

const char* EnglishStoryText(int32_t number, int entry) {
  if (entry < 1 || entry > EnglishStoryEntryCount(number)) return "";
  return kConversations[number].texts[entry - 1];
}

const char* EnglishSpeakerName(int32_t speaker) {
  if (speaker < Speaker::Pilot || speaker > Speaker::FinalEnemy) return "";
  return kSpeakerNames[speaker];
}
