#include "src/model/options_registry.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"

namespace {

// The value of pi that the stored rotation angles were made with.
constexpr double kStoredPi = 3.1415926535897922;
constexpr std::size_t kMaxLevelNameUnits = 512;
constexpr const char *kActiveLevelText = "*";

// A level text names a level, or means the active level when it holds a "*".
void readLevel(std::string_view section, std::string_view entry, std::string &name,
               std::uint32_t &id) {
  const std::string text = CRegistry::GetProfileString(section, entry, kActiveLevelText);
  if (text.find('*') == std::string::npos) {
    name = text;
    CUtiFunc::GetOrCreateLevel(id, name);
    return;
  }
  name.clear();
  std::uint32_t active = 0;
  if (mdlParams_getActive(&active, ACTIVEPARAM_LEVEL) == ustation::kSuccess) {
    id = active;
  }
  std::u16string levelName;
  if (mdlLevel_getName(&levelName, mdlModelRef_getActive(), id) == ustation::kSuccess) {
    name = win::wideToAnsi(std::u16string_view(levelName).substr(0, kMaxLevelNameUnits));
  }
}

// A real number kept as text; a text that does not begin with a number gives the default.
double readReal(std::string_view section, std::string_view entry, std::string_view defaultText) {
  const std::string text = CRegistry::GetProfileString(section, entry, defaultText);
  return ParseLeadingReal(text).value_or(ParseLeadingReal(defaultText).value_or(0.0));
}

// Colour indexes are kept plus one, so that 0 means none. The step wraps in 32 bits as a DWORD
// does, so every field value survives a write and a read back.
std::int32_t shiftedIndex(std::int32_t value, std::int64_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t{value} + step));
}

int readColorIndex(std::string_view section, std::string_view entry) {
  return shiftedIndex(CRegistry::GetProfileInt(section, entry, 0), -1);
}

void writeLevel(std::string_view entry, const std::string &name) {
  CRegistry::WriteProfileString(kCurrentOptionsSection, entry,
                                name.empty() ? std::string(kActiveLevelText) : name);
}

void writeReal(std::string_view entry, double value) {
  CRegistry::WriteProfileString(kCurrentOptionsSection, entry, FormatReal(value));
}

void writeInt(std::string_view entry, int value) {
  CRegistry::WriteProfileInt(kCurrentOptionsSection, entry, value);
}

void writeColorIndex(std::string_view entry, std::int32_t value) {
  writeInt(entry, shiftedIndex(value, 1));
}

} // namespace

void UseCompanyKey() { CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, kCompanyPath); }

std::string CompanyKeyPath(std::string_view section) {
  return "Software\\" + std::string(kCompanyPath) + "\\" + std::string(section);
}

void ReadOptions() {
  if (FuncState == kFuncUpdate) {
    return;
  }
  UseCompanyKey();
  const char *section = kProductSection;
  if (FuncState == kFuncEdit &&
      CRegistry::GetProfileInt(kProductSection, "UseGlobalOption", 0) == 0) {
    section = kCurrentOptionsSection;
  }
  if (CurrentSetup == nullptr) {
    return;
  }
  GridmarqSetup &options = *CurrentSetup;
  readLevel(section, "BorderLayer", options.BorderLayer, options.BorderLayerId);
  readLevel(section, "TextLayer", options.TextLayer, options.TextLayerId);
  readLevel(section, "AutoShapeLayer", options.AutoShapeLayer, options.AutoShapeLayerId);
  readLevel(section, "ImageLayer", options.ImageLayer, options.ImageLayerId);
  options.LineClrOpt = CRegistry::GetProfileInt(section, "LineClrOpt", 1);
  options.TextClrOpt = CRegistry::GetProfileInt(section, "TextClrOpt", 1);
  options.UseFontOpt = CRegistry::GetProfileInt(section, "UseFontOpt", 1);
  options.ImportObj = CRegistry::GetProfileInt(section, "ImportObj", 255);
  options.ThinColorIndex = readColorIndex(section, "ThinColorIndex");
  options.ThickColorIndex = readColorIndex(section, "ThickColorIndex");
  options.RegularColorIndex = readColorIndex(section, "RegularColorIndex");
  options.BoldColorIndex = readColorIndex(section, "BoldColorIndex");
  options.CellScaleIndex = CRegistry::GetProfileInt(section, "CellScaleIndex", 1);
  options.CellDrawingUnits = readReal(section, "CellDrawingUnits", "1.0");
  options.CellExcelPoints = readReal(section, "CellExcelPoints", "1.0");
  options.CellScaleOpt = CRegistry::GetProfileInt(section, "CellScaleOpt", 1);
  options.FontScaleIndex = CRegistry::GetProfileInt(section, "FontScaleIndex", 1);
  options.FontDrawingUnits = readReal(section, "FontDrawingUnits", "1.0");
  options.FontExcelPoints = readReal(section, "FontExcelPoints", "1.0");
  options.FontScaleOpt = CRegistry::GetProfileInt(section, "FontScaleOpt", 0);
  options.TextWFactor = readReal(kProductSection, "TextWFactor", "0.9");
  options.BorderThinWeight =
      CRegistry::GetProfileInt(section, "BorderThinWeight", options.BorderThinWeight);
  options.BorderMediumWeight =
      CRegistry::GetProfileInt(section, "BorderMediumWeight", options.BorderMediumWeight);
  options.BorderThickWeight =
      CRegistry::GetProfileInt(section, "BorderThickWeight", options.BorderThickWeight);
  const double degrees = readReal(section, "RotationDegree", "0");
  mdlRMatrix_fromAngle(&options.Rotation, degrees * kStoredPi / 180.0);
  options.LeftMargin = readReal(kProductSection, "LeftMargin", "3");
  options.TopMargin = readReal(kProductSection, "TopMargin", "3");
  options.OnlyPrintArea = CRegistry::GetProfileInt(section, "OnlyPrintArea", 0);
}

void WriteCurrentOptions(const xlslinkinfo *link) {
  if (CurrentSetup == nullptr) {
    return;
  }
  UseCompanyKey();
  if (FuncState == kFuncCreate) {
    return;
  }
  const GridmarqSetup &options = *CurrentSetup;
  writeInt("ImportObj", options.ImportObj);
  writeInt("OnlyPrintArea", options.OnlyPrintArea);
  if (FuncState == kFuncUpdate) {
    return;
  }
  if (link != nullptr) {
    const bool rangeName = !link->range.empty() && link->range.find('$') == std::string::npos;
    writeInt("UseRangeName", rangeName ? 1 : 0);
  }
  writeLevel("BorderLayer", options.BorderLayer);
  writeLevel("TextLayer", options.TextLayer);
  writeLevel("AutoShapeLayer", options.AutoShapeLayer);
  writeLevel("ImageLayer", options.ImageLayer);
  writeReal("CellExcelPoints", options.CellExcelPoints);
  writeReal("CellDrawingUnits", options.CellDrawingUnits);
  writeInt("CellScaleIndex", options.CellScaleIndex);
  writeInt("CellScaleOpt", options.CellScaleOpt);
  writeReal("FontExcelPoints", options.FontExcelPoints);
  writeReal("FontDrawingUnits", options.FontDrawingUnits);
  writeInt("FontScaleIndex", options.FontScaleIndex);
  writeInt("FontScaleOpt", options.FontScaleOpt);
  writeInt("LineClrOpt", options.LineClrOpt);
  writeInt("TextClrOpt", options.TextClrOpt);
  writeColorIndex("ThinColorIndex", options.ThinColorIndex);
  writeColorIndex("ThickColorIndex", options.ThickColorIndex);
  writeColorIndex("RegularColorIndex", options.RegularColorIndex);
  writeColorIndex("BoldColorIndex", options.BoldColorIndex);
  writeInt("UseFontOpt", options.UseFontOpt);
  writeInt("BorderThinWeight", options.BorderThinWeight);
  writeInt("BorderMediumWeight", options.BorderMediumWeight);
  writeInt("BorderThickWeight", options.BorderThickWeight);
  writeReal("RotationDegree", mdlRMatrix_toAngle(&options.Rotation) * 180.0 / kStoredPi);
}
