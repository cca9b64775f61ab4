#pragma once

#include "platform/office/excel_interfaces.h"

#include <gmock/gmock.h>

namespace exchangetest {

// An Excel application whose every call the test expects.
class MockExcel : public office::_Application {
public:
  MOCK_METHOD(bool, GetVisible, (), (const, override));
  MOCK_METHOD(void, SetVisible, (bool), (override));
  MOCK_METHOD(std::shared_ptr<office::Workbooks>, GetWorkbooks, (), (override));
  MOCK_METHOD(std::string, GetVersion, (), (const, override));
  MOCK_METHOD(std::shared_ptr<office::_Workbook>, GetActiveWorkbook, (), (const, override));
  MOCK_METHOD(std::shared_ptr<office::_Worksheet>, GetActiveSheet, (), (const, override));
  MOCK_METHOD(std::shared_ptr<office::Dispatch>, GetSelection, (), (const, override));
  MOCK_METHOD(bool, GetDisplayAlerts, (), (const, override));
  MOCK_METHOD(void, SetDisplayAlerts, (bool), (override));
  MOCK_METHOD(std::string, GetCaption, (), (const, override));
  MOCK_METHOD(void, SetCaption, (const std::string &), (override));
  MOCK_METHOD(bool, GetEditDirectlyInCell, (), (const, override));
  MOCK_METHOD(void, SetEditDirectlyInCell, (bool), (override));
  MOCK_METHOD(void, Quit, (), (override));
};

} // namespace exchangetest
