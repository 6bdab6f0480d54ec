#include "transfer/transfer_registration.h"

#include <gtest/gtest.h>

namespace zut::transfer {
namespace {

// Both front ends take their transfers from this one call, so a general table's PREPARE and
// REFRESH must be there after it.
TEST(TransferRegistration, RegistersTheGeneralTransfers) {
    app::TransferRegistry transfers;
    ASSERT_FALSE(transfers.prepareGeneral.has_value());
    ASSERT_FALSE(transfers.refreshGeneral.has_value());
    registerAllTransfers(transfers);
    ASSERT_TRUE(transfers.prepareGeneral.has_value());
    ASSERT_TRUE(transfers.refreshGeneral.has_value());
    EXPECT_TRUE(static_cast<bool>(*transfers.prepareGeneral));
    EXPECT_TRUE(static_cast<bool>(*transfers.refreshGeneral));
}

}  // namespace
}  // namespace zut::transfer
