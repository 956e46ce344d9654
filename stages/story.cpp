// The story of VORTANE, told in eleven conversations. Jin, a courier pilot, chases the sky
// pirates who robbed his convoy of the <Key>, follows it past a mercenary and a magician to
// the floating citadel of the Order of Dawn, and meets what its high priest woke with it.
//
// Every entry but the final monologue keeps the same shape: the speaker in 【】 on the first
// row, the speech opening with 「 on the second, further rows indented with a full-width
// space, the last closing with 」. A row holds at most 49 bytes once in Shift-JIS.
#include "stages/story.h"

#include "platform/text_encoding.h"
#include "save/language.h"

namespace {

constexpr int32_t K = kKeepPortrait;
constexpr int32_t kExplosionSound = 24;

using namespace Speaker;
namespace P = Portrait;

// Stage 1, before the pirates' flagship.
constexpr StoryEntry kConversation1[] = {
    {Pilot, P::Pilot, K, 0, "【ジン】;「見つけたぞ、空賊ども。;　輸送船から奪った〈鍵〉を返してもらう」"},
    {Captain, K, P::Captain, 0, "【ガルダ船長】;「ほう、たった一機で追ってきたか。;　その度胸だけは褒めてやろう」"},
    {Pilot, K, K, 0, "【ジン】;「褒め言葉はいらない。;　積み荷を置いて、さっさと巣へ帰れ」"},
    {Captain, K, K, 0, "【ガルダ船長】;「ガハハ！　聞いたか、野郎ども！」"},
    {FirstHenchman, K, P::None, 0, "【ボッツ】;「へい、船長！　あのチビ、;　本気で俺たちとやり合う気ですぜ！」"},
    {SecondHenchman, K, K, 0, "【ミロ】;「ガキの遊びにしちゃあ、;　ずいぶん物騒なオモチャだねぇ」"},
    {Captain, K, P::Captain, 0, "【ガルダ船長】;「あの〈鍵〉にはな、小僧、;　国ひとつ買えるほどの値がついてるんだ」"},
    {Captain, K, K, 0, "【ガルダ船長】;「買い手は〈暁の教団〉の連中よ。;　今さら返すわけにはいかねえなぁ」"},
    {Pilot, K, K, 0, "【ジン】;「教団だと……？;　なおさら奴らに渡すわけにはいかない！」"},
    {Captain, K, K, 0,
     "【ガルダ船長】;「口の減らねえ小僧だ。;　この〈黒鯨号〉の主砲で、;　雲の藻屑にしてくれるわ！」"},
};

// Stage 1, after the flagship falls.
constexpr StoryEntry kConversation2[] = {
    {Captain, P::Pilot, P::Captain, 0, "【ガルダ船長】;「ぐっ……まさか俺の黒鯨号が;　こんな小僧にやられるとはな……」"},
    {Pilot, K, K, 0, "【ジン】;「勝負はついた。;　〈鍵〉はどこにある」"},
    {Pilot, K, K, 0, "【ジン】;「まさか、もう教団の手に;　渡ったなんて言わないだろうな」"},
    {Captain, K, K, 0, "【ガルダ船長】;「……西の峡谷だ。傭兵のヴァイスが運んでる」"},
};

// Stage 2, before the mercenary's gunship.
constexpr StoryEntry kConversation3[] = {
    {Pilot, P::Pilot, K, 0,
     "【ジン】;「峡谷の奥に、教団の輸送機が見える。;　あれが〈鍵〉を運んでいるのか。;　護衛もつけずに……妙だな」"},
    {Mercenary, K, P::Mercenary, 0, "【ヴァイス】;「ここから先は通行止めだ、坊や」"},
    {Pilot, K, K, 0, "【ジン】;「あんたが傭兵のヴァイスか」"},
    {Mercenary, K, K, 0,
     "【ヴァイス】;「ガルダの奴め、しゃべったな。;　教団とは金だけの縁だが、請けた仕事は;　最後までやり通す。それが俺の流儀でな」"},
    {Pilot, K, K, 0, "【ジン】;「なら、力ずくで通らせてもらう！」"},
    {Mercenary, K, K, 0, "【ヴァイス】;「いい目だ。嫌いじゃない。;　……だが、手加減はしないぜ」"},
};

// Stage 2, after the gunship.
constexpr StoryEntry kConversation4[] = {
    {Pilot, P::Pilot, P::Mercenary, 0, "【ジン】;「勝負あったな、ヴァイス」"},
    {Mercenary, K, K, 0, "【ヴァイス】;「契約は果たした。輸送機はもう霧の向こうだ」"},
    {Pilot, K, K, 0, "【ジン】;「教団は〈鍵〉で何をするつもりだ？」"},
    {Mercenary, K, K, 0, "【ヴァイス】;「天の塔で、古い何かを目覚めさせるらしい」"},
    {Pilot, K, K, 0, "【ジン】;「古い何か……？;　放っておくわけにはいかないな」"},
    {Mercenary, K, K, 0, "【ヴァイス】;「霧の都には魔術師が待ってる。;　せいぜい落とされるなよ、坊や」"},
};

// Stage 3, before the magician.
constexpr StoryEntry kConversation5[] = {
    {Magician, K, P::Magician, 0, "【セレスタ】;「ようこそ、霧の都へ。迷い鳥さん」"},
    {Pilot, P::Pilot, K, 0, "【ジン】;「ヴァイスの言っていた魔術師だな」"},
    {Magician, K, K, 0,
     "【セレスタ】;「ええ、セレスタよ。門を守るのが私の役目。;　ここを越えれば、天の塔はすぐそこ。;　でも、越えさせるつもりはないの」"},
    {Pilot, K, K, 0,
     "【ジン】;「教団は〈鍵〉で何を目覚めさせる気だ。;　あんたは知っているんだろう？;　それでも、黙って従うのか」"},
    {Magician, K, K, 0, "【セレスタ】;「……〈ヴォルテイン〉。古の破壊神よ」"},
    {Magician, K, K, 0, "【セレスタ】;「大司祭オルド様は、世界を浄めると仰るの」"},
    {Pilot, K, K, 0, "【ジン】;「それが正しいと、本気で思っているのか」"},
    {Magician, K, K, 0,
     "【セレスタ】;「わからない。だから確かめるの。;　あなたに、あの方を止める力があるか。;　……私の魔術を越えてみせて」"},
    {Pilot, K, K, 0, "【ジン】;「試されるのは好きじゃないが……;　いいだろう、受けて立つ！」"},
    {Magician, K, K, 0, "【セレスタ】;「ふふ、いい返事ね」"},
    {Magician, K, K, 0, "【セレスタ】;「では、始めましょうか」"},
};

// Stage 3, after the magician's trial.
constexpr StoryEntry kConversation6[] = {
    {Pilot, P::Pilot, P::Magician, 0, "【ジン】;「これで満足か、セレスタ」"},
    {Magician, K, K, 0, "【セレスタ】;「ええ……あなたなら、きっと止められる」"},
    {Pilot, K, K, 0, "【ジン】;「天の塔への道を教えてくれ」"},
    {Magician, K, K, 0,
     "【セレスタ】;「都の先の空に、教団の浮遊城があるわ。;　その最上層が天の塔。;　大司祭様は、そこで儀式を始めている」"},
    {Pilot, K, K, 0, "【ジン】;「わかった。すぐに向かう」"},
    {Magician, K, K, 0, "【セレスタ】;「気をつけて。城の守護機には;　言葉も情けも通じないから」"},
};

// Stage 4, before the citadel's guardian: Jin alone.
constexpr StoryEntry kConversation7[] = {
    {Pilot, P::Pilot, K, 0, "【ジン】;「ここが浮遊城の心臓部か……」"},
    {Pilot, K, K, 0, "【ジン】;「でかいのが来る。;　こいつを片づけて、塔まで一気に抜ける！」"},
};

// Stage 4, after the guardian.
constexpr StoryEntry kConversation8[] = {
    {Pilot, P::Pilot, K, 0, "【ジン】;「守護機は沈黙した……。;　この上が天の塔だ。;　待っていろ、オルド。すぐに行く」"},
};

// Stage 5, before the high priest.
constexpr StoryEntry kConversation9[] = {
    {CultLeader, P::Pilot, P::CultLeader, 0, "【大司祭オルド】;「よくぞここまで来た、若き翼よ」"},
    {Pilot, K, K, 0, "【ジン】;「大司祭オルド……〈鍵〉はどこだ！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「慌てるな。見よ、この塔の頂を。;　〈鍵〉はすでに祭壇に収められた」"},
    {CultLeader, K, K, 0,
     "【大司祭オルド】;「人は争い、奪い、空を汚し続けてきた。;　空賊も、傭兵も、お前たち運び屋も、;　皆その穢れの一部にすぎぬ」"},
    {Pilot, K, K, 0, "【ジン】;「だから全部焼き払うってのか。;　ずいぶん勝手な理屈だな」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「勝手ではない。これは救済なのだ」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「ヴォルテインが目覚めれば、;　汚れた大地は炎に洗われる」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「そして灰の上に、;　争いのない新しい世界が芽吹く」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「セレスタは迷い、ヴァイスは去った。;　だが、私の信仰は揺るがぬ」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「お前にもわかるはずだ。;　奪われる痛みを知る者ならば」"},
    {CultLeader, K, K, 0,
     "【大司祭オルド】;「さあ、翼を下ろせ。;　共に新しい朝を迎えようではないか。;　それが、お前に与える最後の慈悲だ」"},
    {Pilot, K, K, 0,
     "【ジン】;「悪いが、断る。;　灰の上に咲く花なんて、誰も見たくない。;　俺は今のこの空を飛び続ける！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「愚かな……。;　ならば、その翼ごと焼き尽くそう」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「来るがいい、運び屋の小僧！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「神の炎の前に、ひれ伏せ！」"},
    {Pilot, K, K, 0, "【ジン】;「行くぞ……！;　これで終わりにしてやる！」"},
};

// Jin's demand, made twice: before and after the high priest's confession.
constexpr const char* kStopTheRite = "【ジン】;「今すぐ儀式を止めろ、オルド！」";

// Stage 5, after the high priest falls; the citadel starts to break apart.
constexpr StoryEntry kConversation10[] = {
    {Pilot, P::Pilot, P::CultLeader, 0, "【ジン】;「ここまでだ、オルド」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「ぐ……まだだ……まだ終わらぬ……」"},
    {CultLeader, K, K, 0,
     "【大司祭オルド】;「儀式はすでに成った。;　〈鍵〉は祭壇で目を覚まし、;　ヴォルテインの鼓動が塔を満たしている」"},
    {CultLeader, K, K, 0,
     "【大司祭オルド】;「聞こえるか、この響きが。;　千年の眠りから、神が還るのだ。;　もはや誰にも止められぬ」"},
    {Pilot, K, K, 0, kStopTheRite},
    {CultLeader, K, K, 0, "【大司祭オルド】;「ふ……ふはは……」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「止める術など、初めからない。;　私はただ、扉を開いただけだ」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「あとは神の御心のままに。;　世界は浄められる……」"},
    {Pilot, K, K, 0, kStopTheRite},
    {Pilot, K, K, kExplosionSound, "【ジン】;「なんだ、今の爆発は！？」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「おお……おお……！;　神が、目覚められた……！」"},
    {Pilot, K, K, 0, "【ジン】;「塔が……崩れていく……！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「見届けるがいい、若き翼よ。;　古き世界の終わりを……」"},
    {CultLeader, K, K, 0,
     "【大司祭オルド】;「神よ、どうか我が罪ごと、;　この穢れた世を焼き払いたまえ。;　私の役目は、ここで終わる……」"},
    {Pilot, K, K, 0, "【ジン】;「オルド！　待て！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「さらばだ……運び屋の小僧。;　お前の空が、まだ残っていればよいがな」"},
    {Pilot, K, K, 0, "【ジン】;「くそっ……！;　塔の上だ、あそこに何かいる！」"},
    {CultLeader, K, K, 0, "【大司祭オルド】;「……ヴォルテイン……我が神よ……」"},
    {Pilot, K, K, 0, "【ジン】;「行くしかない。決着をつけてやる！」"},
};

// Stage 6: the awakened god speaks, one row at a time, with no name and no brackets.
constexpr StoryEntry kConversation11[] = {
    {FinalEnemy, K, K, 0, "我は、ヴォルテイン。千年の眠りより還りし者。"},
    {FinalEnemy, K, K, 0, "小さき翼よ、汝もまた、焼かれるべき穢れなり。"},
    {FinalEnemy, K, K, 0, "来るがよい。すべては炎の中で、ひとつに還る。"},
};

struct ConversationText {
  const StoryEntry* entries;
  int count;
};

template <int N>
constexpr ConversationText Told(const StoryEntry (&entries)[N]) {
  return {entries, N};
}

constexpr ConversationText kConversations[kConversationCount + 1] = {
    {nullptr, 0},           Told(kConversation1), Told(kConversation2),  Told(kConversation3),
    Told(kConversation4),   Told(kConversation5), Told(kConversation6),  Told(kConversation7),
    Told(kConversation8),   Told(kConversation9), Told(kConversation10), Told(kConversation11),
};

constexpr const char* kSpeakerNames[] = {"",         "ジン",       "ガルダ船長", "ボッツ",         "ミロ",
                                         "ヴァイス", "セレスタ", "大司祭オルド", "ヴォルテイン"};

constexpr int kMaxEntries = 20;
constexpr int kStoreBytes = 32768;

// The Shift-JIS texts, each zero-terminated; offset -1 for a text that did not convert.
char shiftJisStore[kStoreBytes];
int32_t shiftJisOffset[kLanguageCount][kConversationCount + 1][kMaxEntries + 1];
bool storyPrepared = false;

// Appends the text in Shift-JIS at `used`; false when it does not convert or fit.
bool ConvertInto(const char* text, int& used) {
  const int written = EncodeShiftJis(text, shiftJisStore + used, kStoreBytes - used);
  if (written < 0) return false;
  used += written + 1;
  return true;
}

}  // namespace

int StoryEntryCount(int32_t number) {
  if (number < 1 || number > kConversationCount) return 0;
  return kConversations[number].count;
}

const StoryEntry& StoryEntryAt(int32_t number, int entry) { return kConversations[number].entries[entry - 1]; }

const char* SpeakerName(int32_t speaker) {
  if (speaker < Pilot || speaker > FinalEnemy) return "";
  return kSpeakerNames[speaker];
}

const char* StoryText(int32_t language, int32_t number, int entry) {
  if (entry < 1 || entry > StoryEntryCount(number)) return "";
  if (language == Language::Japanese) return StoryEntryAt(number, entry).text;
  if (language == Language::English) return EnglishStoryText(number, entry);
  return "";
}

bool PrepareStoryTexts() {
  if (storyPrepared) return true;
  bool allConverted = true;
  int used = 0;
  for (int32_t language = 0; language < kLanguageCount; ++language) {
    for (int number = 1; number <= kConversationCount; ++number) {
      for (int k = 1; k <= kConversations[number].count && k <= kMaxEntries; ++k) {
        const int start = used;
        const bool ok = ConvertInto(StoryText(language, number, k), used);
        shiftJisOffset[language][number][k] = ok ? start : -1;
        if (!ok) allConverted = false;
      }
    }
  }
  storyPrepared = true;
  return allConverted;
}

const char* StoryTextShiftJis(int32_t language, int32_t number, int entry) {
  if (!storyPrepared || language < 0 || language >= kLanguageCount) return "";
  if (number < 1 || number > kConversationCount) return "";
  if (entry < 1 || entry > kConversations[number].count || entry > kMaxEntries) return "";
  const int32_t offset = shiftJisOffset[language][number][entry];
  return offset < 0 ? "" : shiftJisStore + offset;
}
