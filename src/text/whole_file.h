// Writing a file that people or programs open while it may be being made (a report a browser
// shows, a spreadsheet that reads it on a share, the settings, a package's manifest): the
// bytes go into a temporary file beside the target, reach the disk, and only then take the
// target's name (its directory synced too), so a reader sees the old file or the new one and
// never half of one, also after a power cut. A failure removes the temporary file and leaves
// the old file as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zut::text {

// Writes `bytes` as the whole file `path`, replacing what was there. The path may be written
// as on Windows ("\" separators, any case of a-z in existing directories). ZutError
// (InputOutput) "<what> ni mogoče zapisati: <system's reason>" naming the file when the
// temporary file cannot be made or written, or cannot take the file's name. The new file gets
// `permissions` (0600 for a file that holds passwords).
void replaceWholeFile(const std::string& path, std::string_view bytes, std::string_view what,
                      unsigned permissions = 0644);

// The same with the bytes made by `makeBytes` while every other writer of the file through
// this function waits, so that it may read the file, change it and give it back without
// losing what another writer put there meanwhile. Nothing is written when it gives nullopt;
// false then. Its exceptions reach the caller, the file as it was.
bool replaceWholeFile(const std::string& path,
                      const std::function<std::optional<std::string>()>& makeBytes,
                      std::string_view what, unsigned permissions = 0644);

}  // namespace zut::text
