// Readers of the Xbox 360 disc file system (XDVDFS), in a disc image file or in the data files of a
// Games on Demand package, behind one face: bytes at an offset of the file system's address space.
// Listing, reading one file and extracting everything are built on that single operation.
//
// Defined in image_source.cpp (listing, reading), image_extract.cpp (extraction), image_disc.cpp
// (OpenDiscImage) and image_god.cpp (OpenGodPackage).
#ifndef ORVANE_LAUNCHER_CONTENT_IMAGE_SOURCE_H
#define ORVANE_LAUNCHER_CONTENT_IMAGE_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/platform/callbacks.h"

namespace launcher {

// The most ReadFile reads into memory: no Xbox 360 executable comes near it, and a damaged or
// crafted entry must not make us read gigabytes.
inline constexpr std::uint64_t kMaxWholeFileSize = 512ull << 20;

class DestinationWriter;
class ReadOnlyFile;

// A stretch of the address space as it lies in one of the image's own files.
struct ImageRange {
  const ReadOnlyFile* file = nullptr;
  std::uint64_t position = 0;  // in that file
  std::uint64_t length = 0;
};

// One item of the file system.
struct ImageEntry {
  std::string path;  // components joined with "/", no leading separator, bytes as stored
  bool is_directory = false;
  std::uint64_t offset = 0;  // start sector times 2048
  std::uint64_t size = 0;    // bytes; for a directory the size of its directory table
};

// An image is used by one thread at a time; several images may be open on the same files.
class ImageSource {
 public:
  virtual ~ImageSource();
  // Reads exactly `length` bytes at `offset` of the address space; false when any is missing.
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) = 0;
  // Where `length` bytes at `offset` lie in the image's files, in order, so that extraction can
  // have the system copy them. False (the default) when the source has no such files or cannot
  // say; the bytes are then read with ReadAt. A range may reach past its file's end: the copy
  // then falls short, and ReadAt finds the fault.
  virtual bool FileRanges(std::uint64_t offset, std::uint64_t length, std::vector<ImageRange>& out);

  // Every item in listing order (an entry, its right subtree, its left subtree; a directory's
  // contents right after the directory). On failure returns false with the error text.
  bool ListFiles(std::vector<ImageEntry>& out, std::string& error);
  // The item's bytes; false when they cannot all be read or there are more than kMaxWholeFileSize.
  bool ReadFile(const ImageEntry& entry, std::vector<std::uint8_t>& out);
  // Writes every item below `dest` through a DestinationWriter: never through a link inside
  // `dest`, and each file under its name only once it is whole. Files already there with the
  // right size are kept, so an interrupted extraction resumes. An image whose names cannot all be
  // written as they are (two names of one folder that differ only in letter case, or on Windows a
  // name Windows cannot store) is refused before anything is written. A top-level entry named like
  // the game folder's marker (game_folder.h) is left out. On failure or cancel returns false with
  // the error text.
  //
  // Finished files are flushed and renamed on the writer's committer while the next ones are
  // written; ExtractAll returns once every file is in place. Progress counts bytes written.
  bool ExtractAll(const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
                  std::string& error);
  // The same through a writer of the caller's (below its root).
  bool ExtractAll(DestinationWriter& writer, const ProgressFn& progress, const CancelFn& cancel, std::string& error);
};

// A disc image file: a bare file system image or a full disc image with the game partition at one
// of the known offsets. Nothing (and the error text) when the file is not one.
std::unique_ptr<ImageSource> OpenDiscImage(const std::filesystem::path& path, std::string& error);

// A Games on Demand package file; its data files lie in the folder named like the package with
// ".data" appended. Nothing (and the error text) when the data is missing or damaged.
std::unique_ptr<ImageSource> OpenGodPackage(const std::filesystem::path& package, std::string& error);

}  // namespace launcher

#endif
