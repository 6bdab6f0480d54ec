// The log file of the runs: every refresh appends its summary lines (left in the shared
// buffer meDyn) to ZUT_<user of VORK>.LOG in the log directory when the database holds several
// installations, otherwise to OLMA_SYS.LOG. The file only ever grows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zut::runlog {

struct LogPlace {
    std::string currDirLog;  // ends with a separator
    std::string currUserAsVork;
    bool currMoreInstall = false;
};

std::string logFileName(const LogPlace& place);

// DajVLog: appends the lines. A file that cannot be created raises ZutError (InputOutput) (it
// ends the calling transfer); one that cannot be written shows "Napaka pri pisanju v: " +
// file name and the transfer goes on. Returns the characters Windows-1250 could not hold.
std::size_t DajVLog(const std::vector<std::string>& meDyn, const LogPlace& place,
                    const std::function<void(const std::string&)>& show);

}  // namespace zut::runlog
