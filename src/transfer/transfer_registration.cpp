#include "transfer/transfer_registration.h"

#include "general/general_pages.h"

namespace zut::transfer {

void registerAllTransfers(app::TransferRegistry& transfers) {
    general::registerGeneralTransfers(transfers);
}

}  // namespace zut::transfer
