// The test program, the companion module and a small library loaded beside it share one machine:
// what one of them writes to the registry, a window or a file mapping, the others see, through
// the same handles.

#include "platform/office/companion/install/companion_install.h"
#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/win/com_class_table.h"
#include "platform/win/file_mapping.h"
#include "platform/win/module_loader.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "platform/win/registry_values.h"
#include "platform/win/window.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Kept with its braces because it serves twice: CLSIDFromString parses it, and it is pasted
// unchanged into the CLSID registry path.
constexpr char kCompanionClass[] = "{385761CF-171B-4284-86E7-42824E4947CD}";
// The test never holds the companion's window handle; looking up this caption is how it tells
// whether the companion is running.
constexpr char kCompanionWindowCaption[] = "EE31D9CE-5075-4dd4-B3B9-431D727FADD0";
// The probe opens a window under this caption, so whatever the companion sends there is counted by
// messagesReceived.
constexpr char kReceiverWindowCaption[] = "2815DA81-AD05-4739-A2AA-3929B1E3CF56";

// Loads a module and finds its entry points by name; frees it at the end.
class LoadedModule {
public:
  explicit LoadedModule(const std::string &windowsPath) : module_(win::LoadLibraryA(windowsPath)) {}
  // A failed load leaves a null handle, which is not passed to FreeLibrary. Pointers obtained from
  // entry() must not be called after this.
  ~LoadedModule() {
    if (module_)
      win::FreeLibrary(module_);
  }
  // A copy would hold the same handle and free the module a second time.
  LoadedModule(const LoadedModule &) = delete;
  LoadedModule &operator=(const LoadedModule &) = delete;

  bool loaded() const { return module_ != nullptr; }

  // Function is a plain function type such as int(), not a pointer type. The cast checks nothing,
  // so the type must match the module's export exactly, and callers test the result for null.
  template <typename Function> Function *entry(const char *name) const {
    return reinterpret_cast<Function *>(win::GetProcAddress(module_, name));
  }

private:
  win::HMODULE module_;
};

// A path outside the mapped drives becomes a text that names no module, so the load fails and the
// text shows up in the failure message instead of an exception ending the run.
std::string windowsPathOf(const std::filesystem::path &hostPath) {
  return win::toWindowsPath(hostPath).value_or("<outside every drive>");
}

class OneMachineTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(probe_.loaded());
    readValue = probeEntry<bool(win::HKEY, const std::string &, std::string &)>("probeReadValue");
    writeValue =
        probeEntry<bool(win::HKEY, const std::string &, const std::string &)>("probeWriteValue");
    createWindow = probeEntry<win::HWND(const std::string &)>("probeCreateWindow");
    messagesReceived = probeEntry<int()>("probeMessagesReceived");
    findWindow = probeEntry<win::HWND(const std::string &)>("probeFindWindow");
    readView = probeEntry<bool(win::HANDLE, std::string &)>("probeReadView");
    writeView = probeEntry<bool(win::HANDLE, const std::string &)>("probeWriteView");
    // probeEntry only records a missing entry point. This turns such a record into a fatal
    // failure, so no test body runs with a null function pointer.
    ASSERT_FALSE(HasFailure());
  }

  // Uses EXPECT because ASSERT needs a function returning void; SetUp checks for failures
  // afterwards.
  template <typename Function> Function *probeEntry(const char *name) {
    Function *entry = probe_.entry<Function>(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
  }

  // Installs the companion and runs its registration, as the library's set-up does; the
  // installed module's Windows path.
  std::string installAndRegisterCompanion() {
    const auto installed = office::installCompanionAddin();
    EXPECT_TRUE(installed);
    const auto clsid = win::CLSIDFromString(kCompanionClass);
    // Reading the registry before the companion loads matters: the later check then proves that
    // this program sees a change made by another module after its own first look.
    EXPECT_FALSE(win::IsClassRegistered(*clsid)) << "this program's registry is read before";
    const std::string path = windowsPathOf(installed.value_or(""));
    // Freed when this function returns, so what the tests find later is what registration left in
    // the registry, not a module still loaded.
    LoadedModule companion(path);
    EXPECT_TRUE(companion.loaded());
    // The null test comes first, so a missing export fails the expectation instead of being
    // called.
    const auto registerServer = companion.entry<win::HRESULT()>("DllRegisterServer");
    EXPECT_TRUE(registerServer && registerServer() == win::S_OK);
    EXPECT_TRUE(win::IsClassRegistered(*clsid));
    return path;
  }

  // Declared before probe_, so it is set up before the probe loads and torn down after the probe
  // is freed.
  testsupport::ScopedPlatformRoot root_;
  LoadedModule probe_{windowsPathOf(MACHINE_PROBE_MODULE)};
  // These pointers lead into the probe module and are valid only while probe_ keeps it loaded.
  bool (*readValue)(win::HKEY, const std::string &, std::string &) = nullptr;
  bool (*writeValue)(win::HKEY, const std::string &, const std::string &) = nullptr;
  win::HWND (*createWindow)(const std::string &) = nullptr;
  int (*messagesReceived)() = nullptr;
  win::HWND (*findWindow)(const std::string &) = nullptr;
  bool (*readView)(win::HANDLE, std::string &) = nullptr;
  bool (*writeView)(win::HANDLE, const std::string &) = nullptr;
};

TEST_F(OneMachineTest, TheCompanionRegistersWhereTheOthersRead) {
  const std::string installed = installAndRegisterCompanion();
  // The helper records failures without stopping, so the test stops here if installing or
  // registering went wrong.
  ASSERT_FALSE(HasFailure());

  win::HKEY server;
  ASSERT_EQ(win::RegOpenKeyExA(win::HKEY_CLASSES_ROOT,
                               std::string("CLSID\\") + kCompanionClass + "\\InprocServer32",
                               win::KEY_QUERY_VALUE, server),
            win::ERROR_SUCCESS);
  std::string serverPath;
  EXPECT_TRUE(readValue(server, "", serverPath)) << "the library reads through this handle";
  win::RegCloseKey(server);
  EXPECT_EQ(serverPath, installed);

  // The helper has already freed its copy, so this loads the companion by nothing but the path
  // found in the registry, as a COM client would.
  LoadedModule fromRegistry(serverPath);
  ASSERT_TRUE(fromRegistry.loaded()) << serverPath;
  EXPECT_NE(fromRegistry.entry<win::HRESULT()>("DllRegisterServer"), nullptr);
}

TEST_F(OneMachineTest, ARegistryValueWrittenByOneIsReadByTheOther) {
  win::HKEY key;
  ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, "Software\\Gridmarq\\Machine",
                                 win::KEY_ALL_ACCESS, key, nullptr),
            win::ERROR_SUCCESS);
  EXPECT_TRUE(writeValue(key, "Written by the library", "one"));
  std::string value;
  EXPECT_TRUE(readValue(key, "Written by the library", value));
  EXPECT_EQ(value, "one");

  const std::string text = "two";
  // The size counts the terminating zero: three letters and one zero make 4 bytes.
  EXPECT_EQ(win::RegSetValueExA(key, "Written by the program", win::REG_SZ,
                                {reinterpret_cast<const win::BYTE *>(text.c_str()), 4}),
            win::ERROR_SUCCESS);
  EXPECT_TRUE(readValue(key, "Written by the program", value));
  EXPECT_EQ(value, "two");
  win::RegCloseKey(key);

  // The key was closed above and is opened anew after the restart, so the value has to come from
  // what was saved.
  root_.restart();
  ASSERT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software\\Gridmarq\\Machine",
                               win::KEY_QUERY_VALUE, key),
            win::ERROR_SUCCESS);
  EXPECT_TRUE(readValue(key, "Written by the library", value)) << "saved in the one hive";
  EXPECT_EQ(value, "one");
  win::RegCloseKey(key);
}

TEST_F(OneMachineTest, AWindowMadeByOneIsFoundAndReachedByTheOther) {
  const win::HWND window = createWindow("Machine probe window");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(win::FindWindowA("", "Machine probe window"), window);
  // Only the difference is compared, so messages that arrived while the window was being created
  // do not matter.
  const int before = messagesReceived();
  win::SendMessageA(window, 0x0400, 1, 2);
  EXPECT_EQ(messagesReceived(), before + 1);

  const win::HWND mine = win::CreateWindowA("", "Machine program window", 0, nullptr, nullptr);
  EXPECT_EQ(findWindow("Machine program window"), mine);
  win::DestroyWindow(mine);
  win::DestroyWindow(window);
  EXPECT_EQ(findWindow("Machine probe window"), nullptr);
}

TEST_F(OneMachineTest, AFileMappingIsSharedThroughItsHandle) {
  // INVALID_HANDLE_VALUE asks for a mapping with no file behind it; the two sizes are the high and
  // low halves, here 0 and 64 bytes.
  const win::HANDLE mapping = win::CreateFileMappingA(win::INVALID_HANDLE_VALUE,
                                                      win::PAGE_READWRITE, 0, 64, "Machine probe");
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(writeView(mapping, "from the library"));
  const auto view = win::MapViewOfFile(mapping, win::FILE_MAP_ALL_ACCESS, 0, 0, 0);
  ASSERT_FALSE(view.empty());
  EXPECT_STREQ(reinterpret_cast<const char *>(view.data()), "from the library");
  // Copies 16 letters and the terminating zero, 17 bytes, which replaces the probe's equally long
  // text completely.
  std::memcpy(view.data(), "from the program", 17);
  std::string text;
  EXPECT_TRUE(readView(mapping, text));
  EXPECT_EQ(text, "from the program");
  win::UnmapViewOfFile(view.data());
  win::CloseHandle(mapping);
}

TEST_F(OneMachineTest, TheCompanionExcelLoadsFromTheRegistrySendsToTheLibrarysWindow) {
  installAndRegisterCompanion();
  // Written before Excel starts, since Excel reads its add-in keys then; in Office a LoadBehavior
  // of 3 means load at start-up.
  ASSERT_TRUE(win::writeDwordValue(
      win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\Excel\\Addins\\Gridmarq.GridmarqXlV8",
      "LoadBehavior", 3));
  const win::HWND receiver = createWindow(kReceiverWindowCaption);
  ASSERT_NE(receiver, nullptr);
  ASSERT_TRUE(office::installExcel());
  win::CLSID excelClass;
  ASSERT_EQ(win::CLSIDFromProgID("Excel.Application", excelClass), win::S_OK);
  const auto excel = win::CoCreateInstance<office::_Application>(excelClass).object;
  ASSERT_TRUE(excel);
  excel->SetVisible(true);
  EXPECT_NE(findWindow(kCompanionWindowCaption), nullptr) << "the companion's window";

  // Taken after start-up, so that only messages caused by the steps below are counted.
  const int before = messagesReceived();
  const auto workbook = win::toWindowsPath(std::filesystem::path(GRIDMARQ_CORPUS_DIR) /
                                           "excel-made" / "format01.xlsx");
  ASSERT_TRUE(workbook);
  ASSERT_TRUE(office::ExcelUser::openWorkbook(*workbook));
  ASSERT_TRUE(office::ExcelUser::select("A1"));
  ASSERT_TRUE(office::ExcelUser::press("Send"));
  // A lower bound, so further messages do not fail the test.
  EXPECT_GE(messagesReceived() - before, 3) << "begin, the cell's record, end";
  excel->Quit();
  // Quitting Excel must also take down the companion, and its window with it.
  EXPECT_EQ(findWindow(kCompanionWindowCaption), nullptr);
  win::DestroyWindow(receiver);
}

} // namespace
