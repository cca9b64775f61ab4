#pragma once

#include <string>

// The product's name and version, shown in the About box, the support mail and the update check.
inline constexpr const char *kProductName = "Gridmarq";
inline constexpr const char *kProductVersion = "3.6.9.0";

// What the maker sets for its own services. Each comes from a value of the current user's
// product key (Software\Quandrel\QuandrelV8\Gridmarq) when one is there, else its default:
//   "SupportAddress"   the support mail's address
//   "CopyrightLine"    the About box's line under the version
//   "AboutWarning"     the About box's warning text
//   "UpdateServer"     the host name of the update check's web server
//   "UpdateServerPort" its port (a DWORD; 0 or none: the default HTTP port)
//   "DownloadPage"     the address the update check links to
//   "UpdateTimeout"    how long the update check may wait, in milliseconds (a DWORD; 0 or none:
//                      30,000), for the connection and for the whole answer
struct ProductSettings {
  std::string supportAddress;
  std::string copyrightLine;
  std::string aboutWarning;
  std::string updateServer;
  unsigned short updateServerPort = 0;
  std::string downloadPage;
  long updateTimeoutMs = 30'000;

  static ProductSettings Read();
};
