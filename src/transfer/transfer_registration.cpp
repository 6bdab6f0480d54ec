/*
 * Registers each family's transfers, along with the general ones, in one registry that both front
 * ends use.
 */
#include "transfer/transfer_registration.h"

#include "families/analyses/analyses.h"
#include "families/code_lists/code_lists.h"
#include "families/groups/groups.h"
#include "families/groups/groups023.h"
#include "families/pallets/pallets.h"
#include "families/parameters/parameters.h"
#include "families/print_forms/print_forms.h"
#include "general/general_pages.h"

namespace zut::transfer {

// The calls run in this fixed order; any dependence of the registry on order or on repeated names
// follows from this sequence.
void registerAllTransfers(app::TransferRegistry& transfers) {
    general::registerGeneralTransfers(transfers);
    families::registerCodeListTransfers(transfers);
    families::registerPrintFormTransfers(transfers);
    families::registerParameterTransfers(transfers);
    families::registerAnalysisTransfers(transfers);
    families::registerGroupTransfers(transfers);
    families::registerPalletTransfers(transfers);
    families::registerGroup023Transfers(transfers);
}

}  // namespace zut::transfer
