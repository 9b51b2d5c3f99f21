// The catalog entries the screens read. Every one must have a text for each of the 35 keys; a test
// holds the shipped catalog to that.
#pragma once

#include <array>
#include <string_view>

namespace mervalo::text {

inline constexpr std::string_view loadingWait = "loading.wait";
inline constexpr std::string_view levelNumber = "level.number";  // {n}: the 1-based level
inline constexpr std::string_view menuLevels = "menu.levels";
inline constexpr std::string_view resultTitle = "result.title";
inline constexpr std::string_view resultLevelsLeft = "result.levels_left";  // {n}: 1 to 5
inline constexpr std::string_view resultTap = "result.tap";
inline constexpr std::string_view resultNext = "result.next";
inline constexpr std::string_view resultMoney = "result.money";  // {amount}: the amount text
inline constexpr std::string_view failTitle = "fail.title";
inline constexpr std::string_view failHint = "fail.hint";
inline constexpr std::string_view failContinue = "fail.continue";
inline constexpr std::string_view failRetry = "fail.retry";
inline constexpr std::string_view failHome = "fail.home";
inline constexpr std::string_view languageTitle = "language.title";
inline constexpr std::string_view languageHint = "language.hint";
inline constexpr std::string_view toastNoAd = "toast.noad";
inline constexpr std::string_view toastSpiritMax = "toast.spiritmax";
inline constexpr std::string_view toastDraw = "toast.draw";  // {amount}: the withdrawal minimum
// Reward dialog: {n} is the gold drawn.
inline constexpr std::string_view resultGold = "result.gold";
// Out-of-gold and out-of-energy dialogs.
inline constexpr std::string_view noGoldGet = "nogold.get";
inline constexpr std::string_view noGoldTap = "nogold.tap";
inline constexpr std::string_view noSpiritGet = "nospirit.get";
inline constexpr std::string_view noSpiritTap = "nospirit.tap";
inline constexpr std::string_view noSpiritLeft = "nospirit.left";  // {n}: the energy videos left today
// Settings dialog and in-game menu; return and retry are the in-game menu's.
inline constexpr std::string_view settingsTitle = "settings.title";
inline constexpr std::string_view settingsLanguage = "settings.language";
inline constexpr std::string_view settingsTap = "settings.tap";
inline constexpr std::string_view settingsPrivacy = "settings.privacy";
inline constexpr std::string_view settingsTerms = "settings.terms";
inline constexpr std::string_view settingsReturn = "settings.return";
inline constexpr std::string_view settingsRetry = "settings.retry";
// Loading screen: the consent line with its links ({privacy}, {terms}: the addresses), then the question.
inline constexpr std::string_view consentLine = "consent.line";
inline constexpr std::string_view consentQuestion = "consent.question";
inline constexpr std::string_view consentYes = "consent.yes";
inline constexpr std::string_view consentNo = "consent.no";
// Cash balance dialog.
inline constexpr std::string_view moneyBalance = "money.balance";         // {amount}: the balance text
inline constexpr std::string_view moneyLevelsLeft = "money.levels_left";  // {n}: 1 to 5
inline constexpr std::string_view moneyMinimum = "money.minimum";         // {amount}: the withdrawal minimum
inline constexpr std::string_view moneyWithdraw = "money.withdraw";
inline constexpr std::string_view moneyTap = "money.tap";
// Payout-card popup: the panel to pick a card, then the one showing the card picked.
inline constexpr std::string_view cardChooseTitle = "card.choose_title";
inline constexpr std::string_view cardChooseText = "card.choose_text";
inline constexpr std::string_view cardChoose = "card.choose";
inline constexpr std::string_view cardOr = "card.or";
inline constexpr std::string_view cardConfirmTitle = "card.confirm_title";
inline constexpr std::string_view cardConfirmText = "card.confirm_text";
inline constexpr std::string_view cardChange = "card.change";
inline constexpr std::string_view cardTap = "card.tap";
inline constexpr std::array kAll = {
    loadingWait,     levelNumber,      menuLevels,       resultTitle,     resultLevelsLeft, resultTap,
    resultNext,      resultMoney,      failTitle,        failHint,        failContinue,     failRetry,
    failHome,        languageTitle,    languageHint,     toastNoAd,       toastSpiritMax,   toastDraw,
    resultGold,      noGoldGet,        noGoldTap,        noSpiritGet,     noSpiritTap,      noSpiritLeft,
    settingsTitle,   settingsLanguage, settingsTap,      settingsPrivacy, settingsTerms,    settingsReturn,
    settingsRetry,   consentLine,      consentQuestion,  consentYes,      consentNo,        moneyBalance,
    moneyLevelsLeft, moneyMinimum,     moneyWithdraw,    moneyTap,        cardChooseTitle,  cardChooseText,
    cardChoose,      cardOr,           cardConfirmTitle, cardConfirmText, cardChange,       cardTap};

}  // namespace mervalo::text
