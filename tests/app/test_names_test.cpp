// Parameterised cases print as words, so ctest names stay the same from one build to the next (a case
// printed as raw bytes shows its pointers).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"

namespace mervalo {
namespace {

// The programs the build made, as CMake lists them.
std::vector<std::string> testPrograms() {
  std::istringstream names(MERVALO_TEST_PROGRAMS);
  std::vector<std::string> programs;
  for (std::string name; names >> name;) programs.push_back(name);
  return programs;
}

TEST(TestNames, ParameterisedCasesPrintAsWordsNotBytes) {
  const std::vector<std::string> programs = testPrograms();
  ASSERT_FALSE(programs.empty());
  for (const std::string& program : programs) {
    const auto binary = std::filesystem::path(MERVALO_BINARY_DIR) / program;
    // Built by this build, so a missing one is a fault, not a case to pass over.
    ASSERT_TRUE(std::filesystem::exists(binary)) << program << " is not in " << MERVALO_BINARY_DIR;
    const testing::ProgramRun listed = testing::runProgram({binary.string(), "--gtest_list_tests"}, {});
    ASSERT_EQ(listed.status, 0) << program << "\n" << listed.output;
    EXPECT_EQ(listed.output.find("-byte object <"), std::string::npos) << program << "\n" << listed.output;
  }
}

}  // namespace
}  // namespace mervalo
