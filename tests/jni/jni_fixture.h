// A test on the shared VM: the host double starts fresh, and the test fails if the VM warned about our
// use of JNI (-Xcheck:jni) or an exception was left pending.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_double.h"
#include "java_vm.h"

namespace mervalo::testing {

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostDouble::reset();
    takeVmOutput();
  }
  void TearDown() override {
    EXPECT_FALSE(testEnv().ExceptionCheck()) << "a Java exception was left pending";
    const std::vector<std::string> output = takeVmOutput();
    for (const std::string& line : output) ADD_FAILURE() << "the VM said: " << line;
  }
};

}  // namespace mervalo::testing
