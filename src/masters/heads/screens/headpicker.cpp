/*
 * Runs the account-head picker for a caller and reads back what it chose. The request is written
 * into the run state the picker reads. The picker is shown modally, and the head it leaves in
 * PickedHeadCode is returned. A scope guard puts VATFilter and SaleType back once the show ends.
 */
#include "masters/heads/screens/headpicker.h"

#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "platform/screens/screens.h"

#include <QComboBox>

namespace bahi {

namespace {

// Puts the picker's filter back as the caller had it, also when the Show throws.
class FilterRestore {
public:
    FilterRestore() : vatFilter_(VATFilter), saleType_(SaleType) {}
    ~FilterRestore() {
        VATFilter = vatFilter_;
        SaleType = saleType_;
    }
    FilterRestore(const FilterRestore&) = delete;
    FilterRestore& operator=(const FilterRestore&) = delete;

private:
    bool vatFilter_;
    int saleType_;
};

}  // namespace

std::optional<qint64> pickHead(QWidget* parent, const HeadPickRequest& request) {
    frmAccountHead picker(parent);
    return pickHead(picker, request);
}

std::optional<qint64> pickHead(frmAccountHead& picker, const HeadPickRequest& request) {
    // Cleared first, so a picker closed without a choice leaves 0, which is read below as nothing
    // chosen.
    PickedHeadCode = 0;
    SearchText = request.searchText;
    if (request.groupSet) HeadGroupSet = *request.groupSet;
    {
        // The guard lives only around the show, so the filter is back as the caller had it before
        // the result is read, even when showModal throws.
        FilterRestore restore;
        VATFilter = request.vatFilter;
        if (request.saleType) SaleType = *request.saleType;
        showModal(picker);
    }
    // 0 stands for no choice, so a head whose code is 0 can never be handed back.
    if (PickedHeadCode == 0) return std::nullopt;
    return PickedHeadCode;
}

void showPickedHead(QComboBox& accountBox, qint64 headCode) {
    accountBox.clear();
    accountBox.addItem(GetHeadNameStation(dataFile(), headCode), headCode);
    accountBox.setCurrentIndex(0);
}

}  // namespace bahi
