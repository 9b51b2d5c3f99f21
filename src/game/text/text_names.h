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
inline constexpr std::string_view resultHome = "result.home";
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
inline constexpr std::array kAll = {loadingWait,  levelNumber,  menuLevels,     resultTitle, resultLevelsLeft,
                                    resultTap,    resultNext,   resultHome,     resultMoney, failTitle,
                                    failHint,     failContinue, failRetry,      failHome,    languageTitle,
                                    languageHint, toastNoAd,    toastSpiritMax, toastDraw};

}  // namespace mervalo::text
