#pragma once
// Hungarian personal names composed from two fixed tables of CP852 strings,
// steered by the run's random source.

#include "names/name_string.h"

constexpr int kSurnameCount = 55;
constexpr int kFirstNameCount = 58;
// First names 1..20 are women's names, 21..58 men's.
constexpr int kWomensFirstNames = 20;

// 1-based, as the composition draws them.
std::string_view Surname(int index);
std::string_view FirstName(int index);

// One name from three to five draws: plain (family name, given name), the
// husband's form (his family name, his given name + "né") or the maiden form
// (husband's family name + "né", her own family and given name).
NameString MakeRandomName();
