#pragma once
// The run: fill phase, first listing, search phase, deletion phase, second
// listing, end. One straight pass over run-wide state that starts at zero.

#include <cstdint>

#include "names/name_string.h"
#include "run/names_file.h"
#include "table/hash_table.h"

class Predictor;

constexpr int kNameCount = 100;
constexpr int kSearchCount = 200;
constexpr int kDeletionCount = 100;

extern HashTable Table;
// The working name, and the only buffer written to and read from the names file.
extern NameString CurrentName;
extern bool FoundFlag;
extern int16_t SuccessCount;
extern NamesFile Names;

// Clears every run-wide variable, as at the start of a run.
void ResetRunState();

// Each phase asks `predictor`, when there is one, before every operation.
void FillPhase(Predictor* predictor = nullptr);
void SearchPhase(Predictor* predictor = nullptr);
void DeletionPhase(Predictor* predictor = nullptr);
// The whole run on an attached console; returns when it is over, with the
// names file deleted and the last listing on the screen. In predict mode the
// summary of the predictions follows the last listing's key, on a page of
// its own.
void RunDemo(Predictor* predictor = nullptr);
