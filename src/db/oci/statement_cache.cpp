#include "db/oci/statement_cache.h"

namespace zut::db::oci {
namespace {

// The texts a logon keeps prepared. The transfers run a fixed set of texts per table, far
// fewer; a text made for one use (a literal in it) is not kept once the cache is full, so it
// never pushes out those that run for every row.
constexpr std::size_t kKeptStatements = 256;

}  // namespace

std::unique_ptr<OciStatement> StatementCache::take(const std::string& sql) {
    const auto it = idle_.find(sql);
    if (it != idle_.end() && !it->second.empty()) {
        std::unique_ptr<OciStatement> statement = std::move(it->second.back());
        it->second.pop_back();
        --idleCount_;
        return statement;
    }
    return std::make_unique<OciStatement>(logon_, sql);
}

void StatementCache::giveBack(std::unique_ptr<OciStatement> statement) {
    if (idleCount_ >= kKeptStatements) {
        return;
    }
    std::vector<std::unique_ptr<OciStatement>>& kept = idle_[statement->sql()];
    kept.push_back(std::move(statement));
    ++idleCount_;
}

}  // namespace zut::db::oci
