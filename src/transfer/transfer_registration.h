#pragma once

#include "app/script_runner.h"

namespace zut::transfer {

// Fills the registry with every transfer this build knows, so that zut and zut-batch run the
// same ones: a transfer added here is reachable from the desktop program and the batch alike.
void registerAllTransfers(app::TransferRegistry& transfers);

}  // namespace zut::transfer
