// Shared pieces of the DBF engine's tests: a temporary directory, tables made from
// definition lines, the raw bytes of a file, and a collector of debug-mode error texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf/dbf_layout.h"
#include "dbf/txbase.h"
#include "support/temp_dir.h"

namespace zut::dbf {

class DbfTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    // Creates NAME with the definition lines and returns its path.
    std::string create(const std::string& name, const std::vector<std::string>& fields) {
        TXBase maker;
        const std::string p = path(name);
        EXPECT_TRUE(maker.DBFCreate(p, fields));
        return p;
    }

    // Creates a table and appends one record per row; each row gives the values in field order.
    std::string createWithRows(const std::string& name, const std::vector<std::string>& fields,
                               const std::vector<std::vector<std::string>>& rows) {
        const std::string p = create(name, fields);
        TXBase t;
        t.SetFilename(p);
        t.Open();
        for (const auto& row : rows) {
            t.Insert();
            for (std::size_t i = 0; i < row.size(); ++i) {
                t.PutFieldByNumber(static_cast<int>(i) + 1, row[i]);
            }
            t.Post();
        }
        t.Close();
        return p;
    }

    static THeader headerOnDisk(const std::string& p) {
        const std::string bytes = testing::readBytes(p);
        EXPECT_GE(bytes.size(), kHeaderSize);
        return THeader::decode(std::span<const char, kHeaderSize>(bytes.data(), kHeaderSize));
    }

    testing::TempDir dir_;
};

// Puts a table in debug mode and keeps every error text it shows.
struct ShownErrors {
    std::vector<std::string> texts;

    void attach(TXBase& t) {
        t.SetDebugErr(true);
        t.SetErrorDisplay([this](const std::string& text) { texts.push_back(text); });
    }
    // The error numbers shown, in order.
    std::vector<int> numbers() const {
        std::vector<int> result;
        for (const auto& text : texts) {
            result.push_back(std::stoi(text.substr(6)));
        }
        return result;
    }
};

}  // namespace zut::dbf
