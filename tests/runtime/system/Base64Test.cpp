/*
 * Checks that Base64 carries zero and high bytes both ways, ignores line breaks when decoding, and
 * gives nullopt for missing or misplaced padding.
 */
#include "runtime/system/Base64.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Base64, CarriesAnyBytes) {
  EXPECT_EQ(rt::encodeBase64("\0\xFF\xFE!"s), "AP/+IQ==");
  EXPECT_EQ(rt::decodeBase64("AP/+\r\nIQ==\n"), "\0\xFF\xFE!"s);
  EXPECT_EQ(rt::decodeBase64(rt::encodeBase64("")), "");
}

TEST(Base64, RefusesOtherText) {
  for (const char* text : {"<html>!!", "AP/+IQ", "AP==AP==", "A===", "===="}) {
    EXPECT_EQ(rt::decodeBase64(text), std::nullopt) << text;
  }
}

}  // namespace
