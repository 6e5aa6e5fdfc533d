#pragma once

// The round trip of the disassembler: source → object → source → object.

#include <gtest/gtest.h>

#include <string>

#include "asm/disassembler.h"
#include "asm/disassembler_input.h"
#include "tests/asm/test_support.h"

namespace quarnel::testing {

/// What the round trip of a source gave.
struct RoundTrip {
  bool assembled = false;  ///< the first source assembled
  std::string object;      ///< its object file
  std::string listing;     ///< the disassembly of that object
  std::string again;       ///< the object of the listing ("" when it failed)
  std::string messages;    ///< what assembling the listing showed, on failure
};

inline RoundTrip roundTrip(const std::string& source) {
  RoundTrip trip;
  const SourceRun first = assembleSource(source);
  trip.assembled = first.outcome == RunOutcome::Succeeded;
  if (!trip.assembled) return trip;
  trip.object = first.object;
  const DisassemblyInput input = readObjectBytes(first.object);
  if (!input.valid) {
    trip.messages = input.message;
    return trip;
  }
  trip.listing = disassemble(input.digits, input.firstAddress);
  const SourceRun second = assembleSource(trip.listing);
  if (second.outcome == RunOutcome::Succeeded) {
    trip.again = second.object;
  } else {
    for (const std::string& text : second.texts) trip.messages += text + "\n";
  }
  return trip;
}

/// Checks that the object of the listing is the object of the source.
inline void expectRoundTrip(const RoundTrip& trip, const std::string& what) {
  ASSERT_TRUE(trip.assembled) << what;
  EXPECT_EQ(hexBytes(trip.again), hexBytes(trip.object)) << what << "\n"
                                                         << trip.messages << "listing:\n"
                                                         << trip.listing;
}

}  // namespace quarnel::testing
