/*
 * Builds the settings from the registry in one pass, giving a default for each value that is not
 * there and checking the two numbers before they are kept.
 */
#include "src/services/product_settings.h"

#include "src/model/options_registry.h"
#include "src/model/registry_store.h"

ProductSettings ProductSettings::Read() {
  UseCompanyKey();
  ProductSettings settings;
  settings.supportAddress =
      CRegistry::GetProfileString(kProductSection, "SupportAddress", "support@gridmarq.example");
  settings.copyrightLine = CRegistry::GetProfileString(
      kProductSection, "CopyrightLine", "Copyright (C) Quandrel. All rights reserved.");
  settings.aboutWarning = CRegistry::GetProfileString(
      kProductSection, "AboutWarning",
      "Warning: this program is protected by copyright law and international treaties. "
      "Unauthorized reproduction or distribution of this program, or any portion of it, may "
      "result in severe civil and criminal penalties.");
  settings.updateServer =
      CRegistry::GetProfileString(kProductSection, "UpdateServer", "updates.gridmarq.example");
  const int port = CRegistry::GetProfileInt(kProductSection, "UpdateServerPort", 0);
  // The range is tested on the int, before the narrowing: 65537 cast to unsigned short would
  // become 1, but here it gives 0, as a negative port does.
  settings.updateServerPort = port > 0 && port <= 65535 ? static_cast<unsigned short>(port) : 0;
  settings.downloadPage = CRegistry::GetProfileString(kProductSection, "DownloadPage",
                                                      "http://www.gridmarq.example/download");
  const int timeout = CRegistry::GetProfileInt(kProductSection, "UpdateTimeout", 0);
  // Zero or a negative number leaves the member's initial 30,000 in place.
  if (timeout > 0)
    settings.updateTimeoutMs = timeout;
  return settings;
}
