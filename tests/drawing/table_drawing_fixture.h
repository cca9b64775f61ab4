#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ustation/element.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "src/drawing/table_linkages.h"
#include "src/model/cell.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

namespace drawingtest {

inline std::uint32_t rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

// Colour indexes the fixture's colour table holds: every other entry is far from both.
inline constexpr int kRedIndex = 3;
inline constexpr int kBlueIndex = 40;
inline const std::uint32_t kRed = rgb(255, 0, 0);
inline const std::uint32_t kBlue = rgb(0, 0, 255);

inline void setTestColourTable() {
  auto *model = mdlModelRef_getActive();
  for (int i = 0; i < 256; ++i)
    model->setColor(i, {250, 0, 250});
  model->setColor(kRedIndex, {255, 0, 0});
  model->setColor(kBlueIndex, {0, 0, 255});
}

// Active level, colour, weight and style that an element keeps when the drawing sets none.
inline constexpr LevelId kActiveLevel = 7;
inline constexpr int kActiveColour = 100;
inline constexpr int kActiveWeight = 9;
inline constexpr int kActiveStyle = 5;

// A fresh platform with fresh current options and an empty table cell to draw into.
class TableDrawingTest : public ::testing::Test {
protected:
  TableDrawingTest() {
    CurrentSetup = &options;
    measuringView = -1;
    setTestColourTable();
    mdlParams_setActive(kActiveLevel, ACTIVEPARAM_LEVEL);
    mdlParams_setActive(kActiveColour, ACTIVEPARAM_COLOR);
    mdlParams_setActive(kActiveWeight, ACTIVEPARAM_WEIGHT);
    mdlParams_setActive(kActiveStyle, ACTIVEPARAM_STYLE);
    MSElement header;
    EXPECT_EQ(mdlCell_create(&header, kTableCellName, nullptr, false), ustation::kSuccess);
    EXPECT_EQ(mdlElmdscr_new(&descriptor, nullptr, header), ustation::kSuccess);
  }
  ~TableDrawingTest() override { CurrentSetup = nullptr; }

  // The elements appended to the table cell, in order.
  std::vector<const MSElementDescr *> drawn() const {
    std::vector<const MSElementDescr *> components;
    for (const auto &component : descriptor->components)
      components.push_back(component.get());
    return components;
  }

  testsupport::ScopedPlatformRoot root;
  GridmarqSetup options;
  std::unique_ptr<MSElementDescr> descriptor;
};

// A cell 40 points wide and 20 high at (10, 30), that is from (10, -30) to (50, -50) in the model.
inline CGmCell boxCell(const std::string &address = "$B$2") {
  CGmCell cell;
  cell.SetAddress(address);
  cell.SetMergeArea(address);
  cell.SetLeft(10);
  cell.SetTop(30);
  cell.SetWidth(40);
  cell.SetHeight(20);
  cell.SetMergeWidth(40);
  cell.SetMergeHeight(20);
  return cell;
}

// A table of rows x columns cells 20 points wide and 10 high from (0, 0), each its own merge area,
// addressed from $A$1.
inline void fillGrid(CGridmarq &table, int rows, int columns) {
  table.rows.assign(static_cast<std::size_t>(rows), CGridmarqRow{});
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < columns; ++k) {
      const std::string address =
          "$" + std::string(1, static_cast<char>('A' + k)) + "$" + std::to_string(r + 1);
      CGmCell cell = boxCell(address);
      cell.SetLeft(20.0 * k);
      cell.SetTop(10.0 * r);
      cell.SetWidth(20);
      cell.SetHeight(10);
      cell.SetMergeWidth(20);
      cell.SetMergeHeight(10);
      table.rows[static_cast<std::size_t>(r)].cells.push_back(cell);
    }
  }
}

inline void setBorder(CGmBorder &border, const char *word, int weight = 0,
                      std::uint32_t colour = 0) {
  border.styleWord = word;
  border.msWeight = weight;
  border.colour = colour;
}

} // namespace drawingtest
