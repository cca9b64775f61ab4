/*
 * Builds a small model of lines through the platform's element calls, then checks which file
 * positions the session's selection holds as elements are selected, deleted, undone or swapped out
 * with their model. Changes go in through the mdl functions or the session, and results are read
 * back from the one shared session. The fixture must fill the model and empty the undo journal
 * before a test body runs.
 */
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SelectionSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The four lines lie at y = 0 to 3 and take file positions 1 to 4, the numbers the tests use.
    for (int i = 0; i < 4; ++i) {
      MSElementDescr descr;
      const std::array<DPoint3d, 2> points{{{0, double(i), 0}, {10, double(i), 0}}};
      ASSERT_EQ(mdlLine_create(&descr.el, nullptr, points), ustation::kSuccess);
      ASSERT_NE(mdlElmdscr_add(&descr), 0u);
    }
    // Left in the journal, these additions would make the last undo of the deletion test succeed
    // where it must fail.
    session().undoJournal().clear(); // the fixture's elements are not the tests' changes
  }

  static ustation::Session &session() { return ustation::Session::instance(); }
  static const std::vector<FilePos> &selected() { return session().selection().positions(); }
  static bool select(FilePos filePos) {
    return session().selection().add(session().activeModel(), filePos);
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(SelectionSetTest, PositionsOnceInTheOrderSelected) {
  EXPECT_FALSE(mdlSelect_isActive());
  EXPECT_TRUE(select(3));
  EXPECT_TRUE(select(1));
  // Selecting 3 again succeeds but neither adds it twice nor moves it behind 1.
  EXPECT_TRUE(select(3));
  EXPECT_FALSE(select(9));
  EXPECT_FALSE(select(0));
  EXPECT_THAT(selected(), ElementsAre(3u, 1u));
  EXPECT_TRUE(mdlSelect_isActive());
  ASSERT_EQ(mdlSelect_numSelected(), 2);

  ElementRef ref;
  DgnModelRef *model = nullptr;
  ASSERT_EQ(mdlSelect_getElement(1, &ref, &model), ustation::kSuccess);
  EXPECT_EQ(elementRef_getFilePos(ref), 1u);
  EXPECT_EQ(model, mdlModelRef_getActive());
  // Indexes count from zero, so with two selected, 1 is the last valid one.
  EXPECT_EQ(mdlSelect_getElement(2, &ref, &model), ustation::kError);
  EXPECT_EQ(mdlSelect_getElement(-1, &ref, &model), ustation::kError);

  EXPECT_EQ(mdlSelect_freeAll(), ustation::kSuccess);
  EXPECT_FALSE(mdlSelect_isActive());
}

TEST_F(SelectionSetTest, AllElementsTakesTheLiveOnesAndFailsOnNone) {
  select(4);
  mdlElement_undoableDelete(nullptr, 2, true);
  ASSERT_EQ(mdlSelect_allElements(), ustation::kSuccess);
  EXPECT_THAT(selected(), ElementsAre(1u, 3u, 4u));

  session().setActiveModel(std::make_unique<ustation::DesignModel>());
  EXPECT_THAT(selected(), IsEmpty()); // a new model starts without a selection
  EXPECT_NE(mdlSelect_allElements(), ustation::kSuccess);
  EXPECT_FALSE(mdlSelect_isActive());
}

TEST_F(SelectionSetTest, DeletedElementsLeaveTheSelectionAndUndoBringsThemBackUnselected) {
  mdlSelect_allElements();
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, 2, true), ustation::kSuccess);
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, 4, true), ustation::kSuccess);
  // The refused second deletion must leave no undo step: the log later shows just "4" and "2".
  EXPECT_EQ(mdlElement_undoableDelete(nullptr, 4, true), ustation::kError);
  EXPECT_THAT(selected(), ElementsAre(1u, 3u));

  MSElement element;
  // Undo goes backwards one deletion at a time, so 4 is readable again while 2 is still gone.
  ASSERT_TRUE(session().undo());
  EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), 4), ustation::kSuccess);
  EXPECT_NE(mdlElement_read(&element, mdlModelRef_getActive(), 2), ustation::kSuccess);
  ASSERT_TRUE(session().undo());
  EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), 2), ustation::kSuccess);
  EXPECT_FALSE(session().undo());
  EXPECT_EQ(win::ObservableLog::instance().textsOf("undo"), (std::vector<std::string>{"4", "2"}));
  EXPECT_THAT(selected(), ElementsAre(1u, 3u));
}

} // namespace
