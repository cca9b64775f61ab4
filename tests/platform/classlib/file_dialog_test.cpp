/*
 * Runs file dialogs without a user: a test queues answers in the driver, then DoModal takes the
 * next one and turns it into a path or a cancel. The tests cover how a bare name gets folder and
 * extension, when saving asks about an existing file, and what happens if the queued answer is of
 * the wrong kind. Answers must be queued before DoModal, in the order the boxes will open.
 */
#include "platform/classlib/file_dialog.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/message_box.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

using namespace classlib;

constexpr char kFilter[] = "Font Map Files (*.gfm)|*.gfm|All Files (*.*)|*.*||";

class FileDialogTest : public testing::Test {
protected:
  // The paths in these tests lie on D:, so the drive has to be mapped before a test body runs.
  FileDialogTest() { root.mapDrive('D'); }

  DialogDriver &driver() { return DialogDriver::instance(); }
  CFileDialog saveDialog() {
    // The false makes this a save dialog. "gfm" is the extension given to names without one, and
    // the overwrite flag is what brings up the question about existing files.
    CFileDialog dialog(false, "gfm", "Untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    dialog.m_ofn.lpstrInitialDir = "D:\\maps\\";
    return dialog;
  }

  testsupport::ScopedPlatformRoot root;
};

struct ChosenName {
  const char *name;
  const char *answer;
  const char *path;
};

class ChosenNameTest : public FileDialogTest, public testing::WithParamInterface<ChosenName> {};

TEST_P(ChosenNameTest, GetsTheFolderAndExtension) {
  // The dialog takes its answer inside DoModal, so it has to be waiting by then.
  driver().answerFile(GetParam().answer);
  CFileDialog dialog = saveDialog();
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathName(), GetParam().path);
}

// "fonts" gains both folder and extension, while "fonts.txt" keeps its own extension. The dot in
// "D:\v1.2\fonts" belongs to the folder, so .gfm is still added.
INSTANTIATE_TEST_SUITE_P(
    Names, ChosenNameTest,
    testing::Values(ChosenName{"BareName", "fonts", "D:\\maps\\fonts.gfm"},
                    ChosenName{"WithExtension", "fonts.txt", "D:\\maps\\fonts.txt"},
                    ChosenName{"FullPath", "D:\\other\\fonts", "D:\\other\\fonts.gfm"},
                    ChosenName{"DotInFolderOnly", "D:\\v1.2\\fonts", "D:\\v1.2\\fonts.gfm"}),
    [](const auto &info) { return info.param.name; });

TEST_F(FileDialogTest, UnansweredOrCancelledChoosesNothing) {
  CFileDialog first = saveDialog();
  EXPECT_EQ(first.DoModal(), kIdCancel);
  driver().cancelFile();
  CFileDialog second = saveDialog();
  EXPECT_EQ(second.DoModal(), kIdCancel);
  // The suggested name "Untitled" does not turn into a path when the dialog is cancelled.
  EXPECT_EQ(second.GetPathName(), "");
  EXPECT_EQ(win::ObservableLog::instance().textsOf("fileDialog")[0],
            std::string("Save As: ") + kFilter + " in D:\\maps\\, name Untitled");
  EXPECT_EQ(win::ObservableLog::instance().textsOf("fileDialogAnswer"),
            (std::vector<std::string>{"Cancel", "Cancel"}));
}

TEST_F(FileDialogTest, SavingOverAFileAsksAndNoCancels) {
  root.writeFile("D:\\maps\\fonts.gfm", "old");
  // The question names the file without its folder, and the queued answer must carry the same
  // text.
  const std::string question = "fonts.gfm already exists.\nDo you want to replace it?";
  driver().answerFile("fonts");
  // One DoModal uses both answers: the name first, then the reply to the question that the name
  // leads to.
  driver().answerBox(question, kIdNo);
  CFileDialog refused = saveDialog();
  EXPECT_EQ(refused.DoModal(), kIdCancel);

  driver().answerFile("fonts");
  driver().answerBox(question, kIdYes);
  CFileDialog replaced = saveDialog();
  EXPECT_EQ(replaced.DoModal(), kIdOk);
  EXPECT_EQ(replaced.GetPathName(), "D:\\maps\\fonts.gfm");
  EXPECT_EQ(win::ObservableLog::instance().textsOf("wndMessageBoxCaption"),
            (std::vector<std::string>{"Save As", "Save As"}));
  EXPECT_TRUE(driver().failures().empty());
}

TEST_F(FileDialogTest, OpeningNeverAsksAndTakesMissingFiles) {
  root.writeFile("D:\\maps\\fonts.gfm", "old");
  driver().answerFile("fonts");
  CFileDialog existing(true, "gfm", "", 0, kFilter);
  // No trailing backslash here, unlike in saveDialog, yet the joined path comes out the same.
  existing.m_ofn.lpstrInitialDir = "D:\\maps";
  EXPECT_EQ(existing.DoModal(), kIdOk);
  EXPECT_EQ(existing.GetPathName(), "D:\\maps\\fonts.gfm");

  driver().answerFile("D:\\maps\\missing");
  CFileDialog missing(true, "gfm", "", 0, kFilter);
  EXPECT_EQ(missing.DoModal(), kIdOk);
  EXPECT_EQ(missing.GetPathName(), "D:\\maps\\missing.gfm");
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("wndMessageBox").empty());
}

TEST_F(FileDialogTest, AnAnswerForAnotherRunFailsAndCancels) {
  // The box answer is next in the queue when a file dialog opens, so the run records a failure and
  // cancels.
  driver().answerBox("Replace?", kIdYes);
  CFileDialog dialog = saveDialog();
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(
      driver().failures(),
      std::vector<std::string>{"a file dialog opened where the answer is for box \"Replace?\""});
}

} // namespace
