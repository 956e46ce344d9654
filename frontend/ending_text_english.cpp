// The epilogue told in English, line for line with the Japanese: Jin looks back after the
// fall of the Order's tower and meets the others once more. Plain ASCII without a backslash
// or a tilde, which is the same text in Shift-JIS, the kit font's encoding.
#include "frontend/ending_text.h"

const char* const kEnglishEpilogueLines[kEpilogueLineCount] = {
    "The roar of the falling temple faded like far thunder.",
    "At last, quiet returned to the sea of stars.",
    "The Order's light was gone, its great machine dust.",
    "I let go of the stick and took a long, slow breath.",
    "Ahead on my way home, a small ship came into view.",
    "Garuda: \"Well, you're alive. Stubborn little pest.\"",
    "Garuda: \"Don't expect thanks. This makes us even.\"",
    "\"Sure. Let's hope we're not enemies next time,\" I said.",
    "Garuda: \"Depends on how good the drinks are.\"",
    "The pirate ship waggled its wings and was gone.",
    "On the harbour pier, the magician was waiting.",
    "Celesta: \"The stars have changed course. Your doing.\"",
    "\"It was everyone who never gave up,\" I told her.",
    "Celesta: \"So modest. But I rather like that answer.\"",
    "They say the mercenary left for his next war unpaid.",
    "He left a note behind, just one line long.",
    "Weiss: \"Keep your edge sharp. We'll fly together again.\"",
    "The Order's tower still stands at the desert's edge.",
    "But no one goes there to pray anymore.",
    "People look up at the sky and count the seasons' winds.",
    "My ship sleeps quietly in its hangar now.",
    "The mechanics polish its scarred armour and laugh.",
    "Maybe one day I will have to draw that blade again.",
    "But for now, I only want to remember this blue sky.",
    "VORTANE: the name of one ship that split the storm.",
    "And here, our story comes to a close.",
};
