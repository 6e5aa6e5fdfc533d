#pragma once

// Statements assembled at a chosen address with their label X at another,
// for the encoders whose digits hold an offset.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/asm/test_support.h"

namespace quarnel::testing {

/// Fills the image with zeros up to the address.
inline void padTo(LineRunner& runner, int address) {
  runner.run.emitDigits(std::string(static_cast<std::size_t>(address - runner.run.locationCounter()), '0'));
}

/// Where a statement stands, where its label X is defined (before it, on
/// its line, or after it), and what the statement's digits read at the end.
struct PlacedCase {
  const char* statement;
  int at;
  int labelAt;
  const char* digits;  ///< final digits of the statement; "" when errors are expected
  std::vector<int> errors;
  bool awaitingTest = false;
};

/// The case as a listing would show it, addresses in hexadecimal.
inline std::string describe(const PlacedCase& c) {
  char addresses[40];
  std::snprintf(addresses, sizeof addresses, " at %X, X at %X", static_cast<unsigned>(c.at),
                static_cast<unsigned>(c.labelAt));
  return c.statement + std::string(addresses);
}

/// Assembles the case; returns the statement's digits as they stand in the
/// image once the label is defined.
inline std::string assemblePlaced(const PlacedCase& c, std::vector<int>& errors) {
  LineRunner runner;
  std::size_t length = 0;
  auto statement = [&] {
    padTo(runner, c.at);
    runner.run.setAwaitingTestReturn(c.awaitingTest);
    length = runner.line(c.statement).size();
  };
  if (c.labelAt <= c.at) {
    padTo(runner, c.labelAt);
    runner.line(":X");
    statement();
  } else {
    statement();
    padTo(runner, c.labelAt);
    runner.line(":X");
  }
  errors = runner.errors();
  return std::string(runner.run.image().digits().substr(static_cast<std::size_t>(c.at), length));
}

inline void expectPlaced(const std::vector<PlacedCase>& cases) {
  for (const PlacedCase& c : cases) {
    std::vector<int> errors;
    const std::string digits = assemblePlaced(c, errors);
    EXPECT_EQ(errors, c.errors) << describe(c);
    if (c.errors.empty()) {
      EXPECT_EQ(digits, c.digits) << describe(c);
    }
  }
}

}  // namespace quarnel::testing
