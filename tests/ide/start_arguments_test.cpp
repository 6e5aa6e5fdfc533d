#include "ide/start_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

TEST(StartArguments, OnlyTheInformationalOptionsAreTaken) {
  struct Case {
    std::vector<std::string> arguments;
    StartRequest expected;
    std::string refused;
  };
  const Case cases[] = {
      {{}, StartRequest::RunEnvironment, ""},
      {{"--version"}, StartRequest::ShowVersion, ""},
      {{"--help"}, StartRequest::ShowHelp, ""},
      {{"--version", "-h"}, StartRequest::ShowHelp, ""},
      {{"PROG.ASM"}, StartRequest::Refuse, "PROG.ASM"},
      {{"--version", "--frobnicate"}, StartRequest::Refuse, "--frobnicate"},
  };
  for (const Case& c : cases) {
    std::string refused;
    EXPECT_EQ(readStartArguments(c.arguments, refused), c.expected) << c.refused;
    EXPECT_EQ(refused, c.refused);
  }
}

}  // namespace
}  // namespace quarnel
