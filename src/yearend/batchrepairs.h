#pragma once
// Two one-off repairs of the product batches of the run's data file, each over the whole file in
// one unit of work:
//  - the opening quantity of every batch part: its cases times its batch's packing (two places)
//    plus its loose pieces. The quantity is written to every part of the batch's ID, so where
//    several parts share one ID they all end with the quantity of the last of them;
//  - the packing of each batch: the Pack of the last purchase line (highest Purchase_Id) of the
//    product whose number equals the batch's ID.

#include "common/result.h"
#include "platform/db.h"

namespace bahi {

inline const QString kNoBatchRepairRight = QStringLiteral("You have no right to correct the product batches.");

// Both need the delete right (refused with kNoBatchRepairRight); ok when done.
SaveResult<> repairOpeningQuantities(Database& db);
SaveResult<> repairPackings(Database& db);

}  // namespace bahi
