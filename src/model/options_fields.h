#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "src/model/options.h"

// How an option is kept in the registry and in a table cell's snapshot.
enum class OptionKind {
  Integer,    // a DWORD
  ColorIndex, // a DWORD of the index plus one, so that 0 means none; the snapshot keeps the index
  Real,       // a text; one that does not begin with a number gives the default
  Level,      // a level name, "*" for the active level; the snapshot keeps the name
  Rotation,   // the rotation's angle in degrees, as a text; not in the snapshot
};

// When the registry has no value for an option.
enum class WhenMissing {
  Default,    // the value of new options
  KeepsValue, // the options keep what they hold
};

// Which registry section an option lives in.
enum class OptionSection {
  Current, // read from the section a run reads (product or CurrentOptions), written to
           // CurrentOptions in an edit
  Update,  // as Current, and written in an update too
  Product, // always read from the product section, never written
};

struct OptionField {
  const char *name; // the registry value's name
  OptionKind kind;
  OptionSection section;
  WhenMissing whenMissing;
  std::uint16_t snapshotKey; // 0 for none
  std::int32_t GridmarqSetup::*integer = nullptr;
  double GridmarqSetup::*real = nullptr;
  std::string GridmarqSetup::*levelName = nullptr;
  std::uint32_t GridmarqSetup::*levelId = nullptr;
};

namespace optionfields {

using Setup = GridmarqSetup;
using enum OptionKind;
using enum OptionSection;
using enum WhenMissing;

constexpr OptionField integer(const char *name, OptionSection section, std::uint16_t key,
                              std::int32_t Setup::*member, WhenMissing missing = Default) {
  return {name, Integer, section, missing, key, member};
}
constexpr OptionField colorIndex(const char *name, std::uint16_t key, std::int32_t Setup::*member) {
  return {name, ColorIndex, Current, Default, key, member};
}
constexpr OptionField real(const char *name, OptionSection section, std::uint16_t key,
                           double Setup::*member) {
  return {name, Real, section, Default, key, nullptr, member};
}
constexpr OptionField level(const char *name, std::uint16_t key, std::string Setup::*nameMember,
                            std::uint32_t Setup::*idMember) {
  return {name, Level, Current, Default, key, nullptr, nullptr, nameMember, idMember};
}

} // namespace optionfields

// Every option the registry or a snapshot keeps, in the order the registry is written.
inline constexpr auto kOptionFields = [] {
  using namespace optionfields;
  return std::array{
      integer("ImportObj", Update, 67, &Setup::ImportObj),
      integer("OnlyPrintArea", Update, 75, &Setup::OnlyPrintArea),
      level("BorderLayer", 68, &Setup::BorderLayer, &Setup::BorderLayerId),
      level("TextLayer", 69, &Setup::TextLayer, &Setup::TextLayerId),
      level("AutoShapeLayer", 70, &Setup::AutoShapeLayer, &Setup::AutoShapeLayerId),
      level("ImageLayer", 71, &Setup::ImageLayer, &Setup::ImageLayerId),
      real("CellExcelPoints", Current, 55, &Setup::CellExcelPoints),
      real("CellDrawingUnits", Current, 54, &Setup::CellDrawingUnits),
      integer("CellScaleIndex", Current, 53, &Setup::CellScaleIndex),
      integer("CellScaleOpt", Current, 52, &Setup::CellScaleOpt),
      real("FontExcelPoints", Current, 59, &Setup::FontExcelPoints),
      real("FontDrawingUnits", Current, 58, &Setup::FontDrawingUnits),
      integer("FontScaleIndex", Current, 57, &Setup::FontScaleIndex),
      integer("FontScaleOpt", Current, 56, &Setup::FontScaleOpt),
      integer("LineClrOpt", Current, 60, &Setup::LineClrOpt),
      integer("TextClrOpt", Current, 61, &Setup::TextClrOpt),
      colorIndex("ThinColorIndex", 62, &Setup::ThinColorIndex),
      colorIndex("ThickColorIndex", 63, &Setup::ThickColorIndex),
      colorIndex("RegularColorIndex", 64, &Setup::RegularColorIndex),
      colorIndex("BoldColorIndex", 65, &Setup::BoldColorIndex),
      integer("UseFontOpt", Current, 66, &Setup::UseFontOpt),
      integer("BorderThinWeight", Current, 72, &Setup::BorderThinWeight, KeepsValue),
      integer("BorderMediumWeight", Current, 73, &Setup::BorderMediumWeight, KeepsValue),
      integer("BorderThickWeight", Current, 74, &Setup::BorderThickWeight, KeepsValue),
      OptionField{"RotationDegree", Rotation, Current, Default, 0},
      real("TextWFactor", Product, 51, &Setup::TextWFactor),
      real("LeftMargin", Product, 0, &Setup::LeftMargin),
      real("TopMargin", Product, 0, &Setup::TopMargin),
  };
}();

// The index in kOptionFields of the field a snapshot key stands for; -1 for a key outside the
// snapshot.
constexpr int optionFieldIndexOfKey(std::uint16_t key) {
  for (std::size_t i = 0; key != 0 && i < kOptionFields.size(); ++i)
    if (kOptionFields[i].snapshotKey == key)
      return static_cast<int>(i);
  return -1;
}

// The field a snapshot key stands for; nullptr for a key outside the snapshot.
inline const OptionField *optionFieldOfKey(std::uint16_t key) {
  const int index = optionFieldIndexOfKey(key);
  return index < 0 ? nullptr : &kOptionFields[static_cast<std::size_t>(index)];
}
