// Parameterised cases print as words, so ctest names stay the same from one build to the next (a case
// printed as raw bytes shows its pointers).
#include <gtest/gtest.h>

#include "app/run_program.h"

namespace mervalo {
namespace {

TEST(TestNames, ParameterisedCasesPrintAsWordsNotBytes) {
  for (const char* program : {"test_engine", "test_platform", "test_game", "test_app", "test_tools"}) {
    const auto binary = std::filesystem::path(MERVALO_BINARY_DIR) / program;
    if (!std::filesystem::exists(binary)) continue;
    const testing::ProgramRun listed = testing::runProgram({binary.string(), "--gtest_list_tests"}, {});
    ASSERT_EQ(listed.status, 0) << program << "\n" << listed.output;
    EXPECT_EQ(listed.output.find("-byte object <"), std::string::npos) << program << "\n" << listed.output;
  }
}

}  // namespace
}  // namespace mervalo
