#pragma once
// Test names that say their case and stay the same from build to build (the
// default would print a struct parameter as its raw bytes, pointers included).

#include <gtest/gtest.h>

#include <string>

// For a parameter with a `Name` that is a valid test name ("CrLfSplit").
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& case_info) const {
    return case_info.param.Name;
  }
};
