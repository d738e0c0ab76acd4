// The web pages the screens open: the project's repository and issue list on the release-hosting
// service, and the licence of Microsoft's build tools.
#ifndef ORVANE_LAUNCHER_SCREENS_ADDRESSES_H
#define ORVANE_LAUNCHER_SCREENS_ADDRESSES_H

namespace launcher {

inline constexpr const char* kProjectPage = "https://github.com/Velmaran/Orvane";
inline constexpr const char* kIssuesPage = "https://github.com/Velmaran/Orvane/issues";
inline constexpr const char* kBuildToolsLicencePage = "https://go.microsoft.com/fwlink/?LinkId=2086102";

}  // namespace launcher

#endif
