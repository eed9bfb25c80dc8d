#include "run/beside_screen.h"

#include "picture/curve_picture.h"
#include "picture/design_picture.h"
#include "picture/picture.h"
#include "picture/trace_picture.h"
#include "narrator/narrator.h"

namespace {

// The program's table, or the lab's chosen design while it has one; and
// beside it the lab's twin and cost curve while it has them, as members
// "twin" and "curve" of the same object; the quiz's traces at the wait
// after them.
class TablePictures final : public BesideScreen {
 public:
  TablePictures() {
    SetTableListener(&table_);
    SetDesignPicture(&design_);
    SetTraceListener(&traces_);
    design_.Accompany(&twin_, &curve_);
  }
  TablePictures(const TablePictures&) = delete;
  TablePictures& operator=(const TablePictures&) = delete;

  void Write(std::string& out) override {
    if (traces_.Any()) {
      traces_.Write(out);
    } else if (design_.Following()) {
      design_.Write(out);
    } else {
      table_.Write(out);
    }
    // Each member goes in before the object's closing brace.
    if (twin_.Following()) {
      out.pop_back();
      out += ",\"twin\":";
      twin_.Write(out);
      out += '}';
    }
    if (curve_.Shown()) {
      out.pop_back();
      out += ",\"curve\":";
      curve_.Write(out);
      out += '}';
    }
  }
  void KeyTaken() override {
    table_.KeyTaken();
    design_.KeyTaken();
    traces_.KeyTaken();
    twin_.KeyTaken();
  }

 private:
  TablePicture table_;
  DesignPicture design_;
  TracePicture traces_;
  DesignPicture twin_;
  CurvePicture curve_;
};

}  // namespace

void ShowBesideScreen(ConsoleDevice& device) {
  if (!device.ShowsBeside()) return;
  // Never destroyed: the run ends the process, and listens to the end.
  static TablePictures* pictures = new TablePictures();
  device.SetBeside(pictures);
}
