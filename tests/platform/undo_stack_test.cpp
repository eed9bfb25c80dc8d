// The undo stack every console device keeps: steps undone last first, down to
// a depth, and a push past its capacity stopping the program.

#include "platform/undo_stack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Device {
  std::string undone;
  void UndoA() { undone += 'a'; }
  void UndoB() { undone += 'b'; }
  void UndoC() { undone += 'c'; }
};

TEST(UndoStackTest, UndoesTheLastChangeFirstDownToTheDepthAsked) {
  Device device;
  UndoStack<Device, 3> undo;
  undo.Push(&Device::UndoA);
  undo.Push(&Device::UndoB);
  undo.Push(&Device::UndoC);
  undo.UndoTo(device, 1);
  EXPECT_EQ(device.undone, "cb");
  EXPECT_EQ(undo.Depth(), 1u);
  undo.UndoTo(device, 0);
  undo.UndoTo(device, 0);
  EXPECT_EQ(device.undone, "cba");
}

TEST(UndoStackDeathTest, APushPastTheCapacityStopsTheProgram) {
  UndoStack<Device, 2> undo;
  undo.Push(&Device::UndoA);
  undo.Push(&Device::UndoB);
  EXPECT_DEATH(undo.Push(&Device::UndoC), "");
}

}  // namespace
