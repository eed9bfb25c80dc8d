#include "design/steps.h"

namespace design {

Algorithm AlgorithmOf(Strategy strategy, Operation operation) {
  const bool open = IsOpenAddressing(strategy);
  if (operation == Operation::kInsert) return open ? Algorithm::kSlotInsert : Algorithm::kChainInsert;
  return open ? Algorithm::kSlotProbe : Algorithm::kChainProbe;
}

namespace {

std::vector<Step> ChainSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  steps.push_back(step);  // 1: the bucket
  if (operation == Operation::kInsert) {
    for (const Visit& visit : trace.Visited) {
      step.Line = 2;
      step.State = SlotState::kName;
      step.Met = visit.Name;
      steps.push_back(step);
    }
    step.Line = 3;
    step.State = SlotState::kEmpty;
    step.Met = {};
    steps.push_back(step);
    return steps;
  }
  for (const Visit& visit : trace.Visited) {
    step.Line = 2;
    step.State = SlotState::kName;
    step.Met = visit.Name;
    ++step.Compared;
    step.Comparisons = step.Compared;
    steps.push_back(step);
    if (visit.Name == key && trace.Result != Outcome::kMissed) {
      step.Line = 3;
      step.Comparisons = step.Compared + 1;
      steps.push_back(step);
      if (operation == Operation::kDelete) {
        step.Line = 5;
        steps.push_back(step);
      }
      return steps;
    }
  }
  step.Line = 4;
  step.State = SlotState::kEmpty;
  step.Met = {};
  step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

std::vector<Step> SlotSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  steps.push_back(step);  // 1: home, i = 0
  const bool insertion = operation == Operation::kInsert;
  for (std::size_t v = 0; v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    step.I = static_cast<int>(v);
    step.Line = 2;
    step.Slot = visit.Slot;
    step.State = visit.State;
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    steps.push_back(step);
    if (insertion) {
      if (visit.State == SlotState::kName) {
        step.Line = 3;
      } else {
        step.Line = 4;
        steps.push_back(step);
        return steps;
      }
      steps.push_back(step);
      continue;
    }
    if (visit.State == SlotState::kEmpty) {
      step.Line = 3;
      step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
      steps.push_back(step);
      return steps;
    }
    if (visit.State == SlotState::kName) {
      ++step.Compared;
      step.Comparisons = step.Compared;
      if (visit.Name == key && visit.Slot == trace.Slot && trace.Result != Outcome::kMissed) {
        step.Line = 4;
        step.Comparisons = step.Compared + 1;
        steps.push_back(step);
        if (operation == Operation::kDelete) {
          step.Line = 6;
          steps.push_back(step);
        }
        return steps;
      }
    }
    step.Line = 5;
    steps.push_back(step);
  }
  step.Line = insertion ? 5 : 7;
  step.State = SlotState::kEmpty;
  step.Met = {};
  if (!insertion) step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

}  // namespace

std::vector<Step> StepsOf(Strategy strategy, Operation operation, const NameString& name,
                          const Trace& trace) {
  return IsOpenAddressing(strategy) ? SlotSteps(operation, name, trace)
                                    : ChainSteps(operation, name, trace);
}

}  // namespace design
