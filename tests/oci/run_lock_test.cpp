// The backend's run lock, a DBMS_LOCK user lock, as two sessions meet it.
#include <gmock/gmock.h>

#include "oci_fixture.h"

namespace zut::oci::testing {
namespace {

class OciRunLockTest : public OciTest {
  protected:
    // Runs the request or release block of the run lock and gives its status.
    std::int64_t lockCall(const Logon& logon, const char* sql, std::int64_t id) {
        OCIStmt* stmt = prepare(logon, sql);
        std::int64_t status = -1;
        sb2 indicator = OCI_IND_NULL;
        bind(logon, stmt, ":status", &status, sizeof status, SQLT_INT, &indicator);
        bind(logon, stmt, ":id", &id, sizeof id, SQLT_INT);
        EXPECT_EQ(execute(logon, stmt, 1), OCI_SUCCESS) << errorOf(logon);
        EXPECT_EQ(indicator, OCI_IND_NOTNULL);
        oci.OCIStmtRelease(stmt, logon.error, nullptr, 0, OCI_DEFAULT);
        return status;
    }
    std::int64_t request(const Logon& logon, std::int64_t id) {
        return lockCall(logon, "begin :status := sys.dbms_lock.request(:id, 6, 0, false); end;",
                        id);
    }
    std::int64_t release(const Logon& logon, std::int64_t id) {
        return lockCall(logon, "begin :status := sys.dbms_lock.release(:id); end;", id);
    }
};

TEST_F(OciRunLockTest, OneSessionHoldsALockUntilItReleasesOrEnds) {
    const Logon first = vork();
    const Logon second = vork();
    EXPECT_EQ(request(first, 7), 0);
    EXPECT_EQ(request(first, 7), 4);   // held by this session already
    EXPECT_EQ(request(second, 7), 1);  // held by another
    EXPECT_EQ(request(second, 8), 0);  // another lock
    EXPECT_EQ(release(second, 7), 4);  // not held by this session
    // Commits and rollbacks keep the lock.
    EXPECT_EQ(oci.OCITransCommit(first.service, first.error, 0), OCI_SUCCESS);
    EXPECT_EQ(request(second, 7), 1);
    EXPECT_EQ(release(second, 8), 0);
    EXPECT_EQ(logOff(first), OCI_SUCCESS);
    EXPECT_EQ(request(second, 7), 0);
    EXPECT_EQ(release(second, 7), 0);
}

}  // namespace
}  // namespace zut::oci::testing
