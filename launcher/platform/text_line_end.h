// The line end of the small text files the launcher writes for people and for the game to read
// (the install record, the update handshake): what a text-mode stream writes on the platform, so
// that Notepad shows them as lines on Windows and the tools of the POSIX layer see plain lines.
#ifndef ORVANE_LAUNCHER_PLATFORM_TEXT_LINE_END_H
#define ORVANE_LAUNCHER_PLATFORM_TEXT_LINE_END_H

namespace launcher {

#ifdef _WIN32
inline constexpr char kTextLineEnd[] = "\r\n";
#else
inline constexpr char kTextLineEnd[] = "\n";
#endif

}  // namespace launcher

#endif
