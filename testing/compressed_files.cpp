/*
 * Compresses bytes held in memory with zlib or liblzma and writes zip archives through the
 * launcher's zip writer. The two compressors work alike: size the output for the worst case,
 * encode, cut it to the bytes produced, free the encoder, and only then check the result.
 * CompressFile picks between them by file name. Inputs and outputs are held whole in memory, which
 * suits fixtures of modest size.
 */
#include "testing/compressed_files.h"

#include <lzma.h>
#include <zlib.h>

#include <climits>
#include <ctime>
#include <stdexcept>

#include "launcher/platform/utf8.h"
#include "launcher/report/report_zip_writer.h"
#include "testing/temp_dir.h"

namespace testing_support {

std::string Gzipped(std::string_view bytes) {
  z_stream stream{};
  // 16 + the window: a gzip header and trailer.
  if (deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound depends on the settings given to deflateInit2, so it is asked after that call.
  // The room it gives lets one deflate call with Z_FINISH complete the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // Checked after deflateEnd, so the encoder's memory is freed before the throw. Z_OK would also
  // be a failure here, since it means the stream is not finished.
  if (result != Z_STREAM_END) throw std::runtime_error("gzip failed");
  return out;
}

std::string Xzipped(std::string_view bytes, unsigned threads, std::uint64_t block_size) {
  lzma_stream stream = LZMA_STREAM_INIT;
  lzma_ret ready;
  // Only this branch uses block_size, and 0 leaves the choice of size to liblzma. With 0 or 1
  // threads the single-threaded encoder runs and block_size is ignored.
  if (threads > 1) {
    lzma_mt options{};
    options.threads = threads;
    options.block_size = block_size;
    options.preset = 6;
    options.check = LZMA_CHECK_CRC64;
    ready = lzma_stream_encoder_mt(&stream, &options);
  } else {
    ready = lzma_easy_encoder(&stream, 6, LZMA_CHECK_CRC64);
  }
  if (ready != LZMA_OK) throw std::runtime_error("the xz encoder did not start");
  std::string out(lzma_stream_buffer_bound(bytes.size()) + 4096, '\0');
  stream.next_in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  stream.avail_in = bytes.size();
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = out.size();
  lzma_ret result;
  // All input is present from the start, so each call asks to finish. If the output ran out of
  // room, repeated calls without progress would give LZMA_BUF_ERROR, which ends the loop and is
  // thrown below.
  do {
    result = lzma_code(&stream, LZMA_FINISH);
  } while (result == LZMA_OK);
  out.resize(stream.total_out);
  lzma_end(&stream);
  if (result != LZMA_STREAM_END) throw std::runtime_error("xz failed");
  return out;
}

void CompressFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  const std::string bytes = ReadFile(in);
  // Only the last suffix counts and case matters: "a.tar.gz" gives ".gz", while "a.GZ" is refused.
  const std::string extension = out.extension().string();
  if (extension == ".gz") {
    WriteFile(out, Gzipped(bytes));
  } else if (extension == ".xz") {
    WriteFile(out, Xzipped(bytes));
  } else {
    throw std::runtime_error("no compression for " + launcher::PathToUtf8(out));
  }
}

void WriteDeflatedZip(const std::filesystem::path& file,
                      const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string archive;
  // The writer's output is gathered in memory and reaches the disk only after Finish succeeds, so
  // a failed entry leaves no partial archive. DosTime{} is a constant, which keeps the current
  // time out of the call.
  launcher::ReportZipWriter zip(
      [&](std::string_view bytes) {
        archive += bytes;
        return true;
      },
      launcher::DosTime{});
  for (const auto& [name, bytes] : entries) {
    if (!zip.Add(name, bytes)) throw std::runtime_error("cannot add " + name);
  }
  if (!zip.Finish()) throw std::runtime_error("cannot finish " + launcher::PathToUtf8(file));
  WriteFile(file, archive);
}

}  // namespace testing_support
