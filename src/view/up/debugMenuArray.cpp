/*
 * Builds the fixed table of developer-menu rows, pairing each label that can be pressed with the
 * debugActions method it stands for. Small helpers fill in the entry shapes, and debugMenuArray
 * lists the rows in order, with titles opening the groups. Nothing here runs an action: the table
 * holds member pointers, and a caller needs a debugActions object to call them on. Rows that clear
 * places or finish events share one method and differ in their text, so another such group takes a
 * row, not a method.
 */
#include "view/up/debugMenuArray.h"

namespace qwd {

namespace {

using A = debugActions;

// A title has a null action, so code that runs a row's action must rule titles out first.
debugMenuEntry title(std::string label) { return {debugMenuEntry::TITLE, std::move(label), "", nullptr, {}}; }
// The action is a pointer to member, so a method named in the table must keep the
// debugActions::Action signature even where it ignores both strings.
debugMenuEntry button(std::string label, A::Action action) {
  return {debugMenuEntry::NORMAL, std::move(label), "", action, {}};
}
// Where subject is not empty, its text has to suit the paired method: one ID for warp, a number
// for giveMoney, a comma-separated list for clearPlaces.
debugMenuEntry input(std::string label, std::string subject, A::Action action) {
  return {debugMenuEntry::INPUT, std::move(label), std::move(subject), action, {}};
}
// A list row names the one place it clears.
debugMenuEntry place(std::string placeSID) {
  // placeSID is both the label and the only param, which is the string clearListedPlace reads. It
  // is copied twice because braces evaluate left to right: moving it into the label would leave a
  // moved-from string for the param.
  return {debugMenuEntry::NORMAL_LIST, placeSID, "", &A::clearListedPlace, {placeSID}};
}

// Holds 19 places. A3_P4 and A5_P4 are not among them, though event rows below list events whose
// IDs start with those names.
const std::string kStageOne = "A1_P1,A1_P2,A1_P3,A1_P4,A1_P5,A1_P6,A2_P1,A2_P2,A2_P3,A2_P4,A2_P5,A3_P1,A3_P2,A3_P3,A3_P5,A3_P6,A5_P1,A5_P2,A5_P3";
const std::string kStageTwo = "A6_P1,A6_P2,A6_P3,A6_P4,A6_P5,A6_P6,A7_P1,A7_P2,A7_P3,A7_P4,A7_P5,A7_P6,A7_P7";
// These three lists must not start or end with a comma, since one row joins them with commas: 19 +
// 13 + 11 gives 43 IDs, and a stray comma would add an empty piece, which debugInput::ids keeps.
// The single-place rows ending the table spell out these eleven again, so a change here does not
// reach them.
const std::string kStageThree = "A8_P1,A8_P2,A8_P3,A8_P4,A8_P5,A8_P6,A9_P1,A9_P2,A9_P3,A9_P4,A9_P5";

}  // namespace

const std::vector<debugMenuEntry>& debugMenuArray() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The rows copy the kStage strings, so the first call must come after those are
  // initialized, not from another file's static initializer.
  static const std::vector<debugMenuEntry> entries = {
      title("ユーザーコントローラー"),
      button("デバッグメニューを消す", &A::hideMenu),
      button("ギルドのロックを解除", &A::unlockGuild),
      input("指定した場所へワープ", "A5_P4", &A::warp),
      input("現在地のクエストのミッション番号を指定", "1", &A::setMissionNum),
      input("指定したIDの敵と会ったことにする", "blackRavenLv1", &A::meetEnemy),
      input("指定したタスクレベルのタスクを全てクリア", "", &A::clearTasksOfDifficulty),
      button("作戦会議のチュートリアルを完了", &A::finishStrategyTutorial),
      button("訓練場のトライアル３つをクリア", &A::clearTrials),
      input("指定人数の友人を強制追加", "5", &A::addFriends),
      input("ユーザーレベルを指定の値に変更", "10", &A::raiseLevel),
      title("アイテムコントローラー"),
      input("魔石くれ", "100", &A::giveCredits),
      input("セレタくれ", "10000", &A::giveMoney),
      input("水晶片くれ", "1000", &A::giveCrystals),
      input("食料くれ", "10", &A::givePotions),
      input("SPポーションくれ", "10", &A::giveSpPotions),
      button("全種類のアイテムを1個ずつ取得", &A::giveEveryItem),
      input("指定番号の曜日(日曜が0)の闘技場設定に変更", "", &A::setWeekday),
      button("getCards内で指定したカードを取得", &A::getCards),
      input("全てのカード(餌罪人除く)を指定Lvで追加", "1", &A::addEveryCardAtLevel),
      button("全ての餌カードを追加", &A::addEveryFodderCard),
      button("全ての罪人カードを追加", &A::addEverySinnerCard),
      button("全てのカードの信頼度を100に", &A::trustEveryCard),
      button("メインチームをとにかく強くする", &A::strengthenMainTeam),
      button("オートラン-1を経験値500で追加", &A::addAutoRun),
      input("メインチームリーダーに以下の経験値を追加", "10000", &A::giveLeaderExp),
      button("メインチームリーダーのBSレベルを1アップ", &A::raiseLeaderSkill),
      button("メインチームリーダーのSSレベルを1アップ", &A::raiseLeaderSiegeSkill),
      input("指定したIDのカードをデッキに追加", "esa-fire-1", &A::addCardById),
      title("ゲームコントローラー"),
      input("指定したイベントを完了(カンマ区切り)", "A1_P1_Bar_radios_01", &A::finishEvents),
      button("全てのルートを開放", &A::openEveryRoute),
      input("指定したルートを開放", "A1_R1", &A::openRoute),
      button("全ての場所をクリア", &A::clearEveryPlace),
      input("指定した場所をクリア(カンマ区切り)", "A1_P1", &A::clearPlaces),
      title("指定イベントクリア"),
      input("ランカスまで(闘技場手前)", "A1_P5_B_beletto_01,A2_P5_B_beletto_01,A3_P2_B_radios_01,A3_P3_B_2_beletto_01,A3_P3_B_3_beletto_01,A3_P4_gatehell_animation,A3_P5_B_pato_01", &A::finishEvents),
      input("第一ステージ全部", "A1_P5_B_beletto_01,A2_P5_B_beletto_01,A3_P2_B_radios_01,A3_P3_B_2_beletto_01,A3_P3_B_3_beletto_01,A3_P4_gatehell_animation,A3_P5_B_pato_01,A5_P3_B_rancasu_01,A5_P4_B_antino_01", &A::finishEvents),
      input("第二ステージビアンテ", "A6_P1_C_marubeilu_01,A6_P1_C_marubeilu_02,A6_P4_B_eideru_01,A7_P2_B_beheru_01,A7_P2_B_siera_01,A7_P2_B_siera_02,A7_P2_B_eideru_01,A7_P2_B_eideru_02,A7_P2_B_siera_03,A7_P2_B_beheru_02,A7_P2_B_siera_03,A7_P2_C_eideru_03,A7_P3_B_rafurasu_01", &A::finishEvents),
      input("第三ステージレイドラ", "A7_P4_B_blefis_01,A8_P3_C_blefis_animation_01,A8_P3_C_asura_01,A8_P3_C_anpasa_02,A9_P3_C_asura_01,A9_P2_B_asura,A8_P3_B_pato_04,A7_P2_C_rafurasu_01,A8_P3_C_rafurasu_03,A9_P4_B_anpasa_01,A9_P5_C_asura_01,A8_P5_B_rafurasu_01,A8_P6_B_pato_1,A8_P6_B_pato_2,A8_P7_B_pato_01,A8_P7_B_weld_01,A8_P7_B_weld_rafurasu_02,A8_P7_B_rafurasu_01", &A::finishEvents),
      input("第四ステージレイドラ", "", &A::finishEvents),
      title("指定エリアの<br>全クエストクリア"),
      input("第一ステージ全部", kStageOne, &A::clearPlaces),
      input("第二ステージ全ビアンテ", kStageTwo, &A::clearPlaces),
      input("第三ステージ レイドラ中央、レイドラ西", kStageThree, &A::clearPlaces),
      input("第三ステージ まで全て", kStageOne + "," + kStageTwo + "," + kStageThree, &A::clearPlaces),
      input("第四ステージレイドラ東", "A10_P1,A10_P2,A10_P3,A10_P4,A10_P5", &A::clearPlaces),
      title("指定クエストクリア"),
      title("第一ステージ"),
      input("ボドイット・ブスタ砦攻城戦用", "A1_P1,A1_P2,A1_P3,A1_P4", &A::clearPlaces),
      input("マルタ砦攻城戦テスト用", "A1_P1,A1_P2,A1_P3,A1_P4,A1_P5,A1_P6,A2_P1,A2_P2,A2_P3,A2_P4", &A::clearPlaces),
      input("duzi-ゲイトヘルまで", "A1_P1,A1_P2,A1_P3,A1_P4,A1_P5,A1_P6,A2_P1,A2_P2,A2_P3,A2_P4,A2_P5,A3_P1,A3_P2,A3_P3", &A::clearPlaces),
      input("ゲイトヘルからピエルトルカまで", "A3_P5,A3_P6,A5_P1,A5_P2,A5_P3", &A::clearPlaces),
      title("第二ステージ - 前半"),
      input("ビアンテ-ナナロ神殿まで", "A6_P1,A6_P2,A6_P3,A6_P4,A6_P5,A7_P1,A7_P2", &A::clearPlaces),
      input("ビアンテ-ナナロからナジェーラ神殿まで", "A6_P6,A7_P6", &A::clearPlaces),
      input("フェルス・ルブス砦突破", "A7_P3,A7_P4,A7_P5", &A::clearPlaces),
      title("第二ステージ - 後半"),
      input("フェルス街道、アンカ洞窟突破", "A8_P1,A8_P2", &A::clearPlaces),
      input("ナグワ砦突破", "A8_P3", &A::clearPlaces),
      input("ナグワ砦からミロタ港まで", "A9_P1,A9_P2", &A::clearPlaces),
      title("第二ステージ<br>クエスト単体クリア"),
      title("A8-クエストクリア"),
      place("A8_P1"),
      place("A8_P2"),
      place("A8_P3"),
      place("A8_P4"),
      place("A8_P5"),
      place("A8_P6"),
      title("A9-クエストクリア"),
      place("A9_P1"),
      place("A9_P2"),
      place("A9_P3"),
      place("A9_P4"),
      place("A9_P5"),
  };
  return entries;
}

}  // namespace qwd
