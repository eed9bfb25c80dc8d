/*
 * Exercises the names file through its whole life (create, append, seek, read, close, delete) on a
 * real file system. The fixture moves the process into a throwaway directory first, because the
 * file is opened by its relative name, and moves it back before removing that directory. One group
 * of tests drives the file functions directly, including with an obstacle in the file's place or
 * too few permissions. The last two run the demo's own phases, once with no usable file and once
 * killed midway, and judge by the shared run state or by the bytes left on disk.
 */
#include "narrator/narrator.h"
#include "run/names_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/cp852.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "standard_run.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the next line
// of a test already sees the bytes. An existing file is truncated first.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The raw bytes of a record: the length byte, the text and whatever stands after the text.
// Comparing these is stricter than comparing NameText, which stops at the length.
std::string Record(const NameString& name) {
  return std::string(reinterpret_cast<const char*>(&name), sizeof name);
}

// Each test works in its own scratch directory.
class NamesFileTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/hashdemo-file-XXXXXX";
    scratch_ = mkdtemp(pattern);
    fs::current_path(scratch_);
  }
  void TearDown() override {
    // Also runs after tests that closed the file themselves or never got a handle, so a close
    // without an open file has to be harmless.
    CloseNamesFile(file_);
    fs::current_path(previous_);
    // A test may have left the directory at 0555, where only root could remove its entries.
    chmod(scratch_.c_str(), 0700);
    fs::remove_all(scratch_);
  }
  // Creates the file as an ordinary user would (tests run as root): in a
  // child that has dropped to nobody. True when the file could be created.
  bool CreatesAsNobody() {
    pid_t child = fork();
    if (child == 0) {
      // The group goes first: once the user id is dropped, the process may no longer change its
      // group. Status 2 keeps a failed drop apart from a failed create, which is 1.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      NamesFile file;
      CreateNamesFile(file);
      // _exit leaves without running the exit handlers or flushing the buffers copied from the
      // test process.
      _exit(file.File.Handle >= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  fs::path previous_;
  fs::path scratch_;
  NamesFile file_;
};

}  // namespace

TEST_F(NamesFileTest, RecordsAreWrittenPositionedAndReadBackWhole) {
  WriteFile(kNamesFileName, std::string(10000, 'x'));  // emptied first, whatever its size
  CreateNamesFile(file_);
  NameString buffer{};
  AssignName(buffer, Cp852Text<"Jaszovszky Sándor">);
  AppendRecord(file_, buffer);
  AssignName(buffer, "Dadi Anna");
  AppendRecord(file_, buffer);
  EXPECT_EQ(fs::file_size(kNamesFileName), 82u);

  NameString read{};
  SeekRecord(file_, 1);
  ReadRecord(file_, read);
  EXPECT_EQ(NameText(read), "Dadi Anna");
  EXPECT_EQ(Record(read), Record(buffer));  // the leftover bytes come back too
  SeekRecord(file_, 0);
  ReadRecord(file_, read);
  EXPECT_EQ(NameText(read), Cp852Text<"Jaszovszky Sándor">);

  CloseNamesFile(file_);
  DeleteNamesFile(file_);
  EXPECT_FALSE(fs::exists(kNamesFileName));
}

TEST_F(NamesFileTest, AShortReadReplacesOnlyTheBytesReadAndOnePastTheEndNothing) {
  CreateNamesFile(file_);
  NameString full = MakeName(Cp852Text<"Sebestyén Ferenc">);
  AppendRecord(file_, full);
  CloseNamesFile(file_);
  // A second record cut after its length byte and three characters.
  std::string partial = Record(MakeName("Kima"));
  WriteFile(kNamesFileName, Record(full) + partial.substr(0, 4));
  // Opened directly, since CreateNamesFile would empty the 45 bytes just written. Record 1 starts
  // at byte 41 and has 4 bytes; record 2 would start at 82, past the end.
  file_.File.Handle = open(kNamesFileName, O_RDWR);

  NameString current = MakeName("Boer Ferenc");
  std::string before = Record(current);
  SeekRecord(file_, 1);
  ReadRecord(file_, current);
  // The 4 bytes read are the length 4 and "Kim"; the fourth letter is still the "r" of "Boer".
  EXPECT_EQ(Record(current), partial.substr(0, 4) + before.substr(4));
  EXPECT_EQ(NameText(current), "Kimr");  // the new length over the old buffer
  SeekRecord(file_, 2);
  std::string now = Record(current);
  ReadRecord(file_, current);
  EXPECT_EQ(Record(current), now);
}

// What stands in the file's place when it cannot be created, as each is made.
struct Obstacle {
  const char* What;
  void (*Make)(const fs::path& other);
};

std::string ObstacleName(const testing::TestParamInfo<Obstacle>& obstacle) {
  return obstacle.param.What;
}

class CannotCreate : public NamesFileTest, public testing::WithParamInterface<Obstacle> {};

TEST_P(CannotCreate, EveryLaterOperationDoesNothingAndNothingElseChanges) {
  fs::path other = scratch_ / "other.txt";
  WriteFile(other, "left alone");
  // Comes after SetUp, as the obstacle is made under a relative name, and after other.txt is
  // written, as a hard link needs an existing target.
  GetParam().Make(other);
  CreateNamesFile(file_);
  EXPECT_EQ(file_.File.Handle, -1);
  NameString name = MakeName(Cp852Text<"Nagy László">);
  AppendRecord(file_, name);
  SeekRecord(file_, 0);
  NameString read = MakeName("Dadi Anna");
  ReadRecord(file_, read);
  EXPECT_EQ(NameText(read), "Dadi Anna");
  CloseNamesFile(file_);
  DeleteNamesFile(file_);
  // symlink_status looks at the link itself; following it would report the dangling link as
  // absent.
  EXPECT_TRUE(fs::exists(fs::symlink_status(kNamesFileName)));
  EXPECT_EQ(ReadFile(other), "left alone");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CannotCreate,
    testing::Values(
        Obstacle{"directory", [](const fs::path&) { fs::create_directory(kNamesFileName); }},
        Obstacle{"symlink",
                 [](const fs::path& other) { fs::create_symlink(other, kNamesFileName); }},
        Obstacle{"dangling_symlink",
                 [](const fs::path& other) {
                   fs::create_symlink(other.string() + ".none", kNamesFileName);
                 }},
        Obstacle{"pipe", [](const fs::path&) { mkfifo(kNamesFileName, 0600); }},
        Obstacle{"hard_link",
                 [](const fs::path& other) { fs::create_hard_link(other, kNamesFileName); }}),
    ObstacleName);

// A second copy may take the file over once this run has closed it, before
// the final delete: the same file, emptied and locked by that copy.
TEST_F(NamesFileTest, TheFinalDeleteLeavesTheFileToACopyThatTookItOver) {
  CreateNamesFile(file_);
  AppendRecord(file_, MakeName("Dadi Anna"));
  CloseNamesFile(file_);
  NamesFile second;
  CreateNamesFile(second);
  ASSERT_GE(second.File.Handle, 0);
  AppendRecord(second, MakeName("Kima Antal"));
  DeleteNamesFile(file_);
  // Holding exactly the second copy's record shows that the file was neither removed nor emptied
  // through the first handle.
  EXPECT_EQ(ReadFile(kNamesFileName), Record(MakeName("Kima Antal")));
  CloseNamesFile(second);
  DeleteNamesFile(second);
  EXPECT_FALSE(fs::exists(kNamesFileName));
}

TEST_F(NamesFileTest, AReadOnlyFileOrDirectoryStopsAnOrdinaryUser) {
  // mkdtemp makes the directory 0700, which nobody could not even enter. The successful create
  // that follows is the control: the later refusals then come from the modes alone.
  chmod(scratch_.c_str(), 0777);
  EXPECT_TRUE(CreatesAsNobody());
  fs::remove(kNamesFileName);
  WriteFile(kNamesFileName, "read-only");
  chmod(kNamesFileName, 0444);
  EXPECT_FALSE(CreatesAsNobody());
  EXPECT_EQ(ReadFile(kNamesFileName), "read-only");
  fs::remove(kNamesFileName);
  chmod(scratch_.c_str(), 0555);
  EXPECT_FALSE(CreatesAsNobody());
  EXPECT_FALSE(fs::exists(kNamesFileName));
}

TEST(NamesFileRun, WithoutTheFileEveryProbeUsesTheLastName) {
  ScriptedDevice device;
  auto previous = fs::current_path();
  char pattern[] = "/tmp/hashdemo-nofile-XXXXXX";
  fs::path scratch = mkdtemp(pattern);
  // A directory under the file's name makes the create fail, so appends and reads do nothing and
  // CurrentName keeps the last name generated.
  fs::create_directory(scratch / kNamesFileName);
  fs::current_path(scratch);
  AttachConsole(device);
  ResetRunState();
  FillPhase();
  NameString last = CurrentName;
  SearchPhase();
  EXPECT_EQ(CurrentName, last);
  EXPECT_EQ(SuccessCount, 200);
  DeletionPhase();
  EXPECT_EQ(CurrentName, last);
  EXPECT_EQ(SuccessCount, 1);  // the 100th name is stored once
  PrintTable(Table);
  CloseNamesFile(Names);
  DeleteNamesFile(Names);
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_directory(scratch / kNamesFileName));
  fs::remove_all(scratch);
}

TEST(NamesFileRun, KilledAtAWaitTheFileHoldsEveryRecordAppendedSoFar) {
  char pattern[] = "/tmp/hashdemo-kill-XXXXXX";
  fs::path scratch = mkdtemp(pattern);
  pid_t child = fork();
  if (child == 0) {
    // The third key wait comes inside the 19th insertion, after its record
    // was appended.
    struct KillingDevice : ScriptedDevice {
      int ReadKey(const Screen& screen) override {
        // Two waits are already recorded, so this is the third. SIGKILL cannot be caught: no
        // destructor or buffer flush runs, and only bytes already handed to the system survive.
        if (Waits.size() == 2) raise(SIGKILL);
        return ScriptedDevice::ReadKey(screen);
      }
    } device;
    fs::current_path(scratch);
    AttachConsole(device);
    ResetRunState();
    RunDemo();
    // Reached only if the kill never came; the parent then sees a normal exit and the signal check
    // fails.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Only the child changed directory, so the parent needs the full path.
  std::string file = ReadFile(scratch / kNamesFileName);
  EXPECT_EQ(file.size(), 19u * 41);
  // The first record's length byte, 0x0B, and its 11 characters, one byte each in CP852, make 12
  // bytes.
  EXPECT_EQ(file.substr(0, 12), Cp852Text<"\x0BNagy László">);
  fs::remove_all(scratch);
}
