// The register window's answers to its navigator and grid, and its search.
#include "foundation/App.h"
#include "foundation/ErrorReporter.h"
#include "foundation/mFunz.h"
#include "stores/Session.h"
#include "windows/wCliFor/wCliFor.h"
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnSearchField.h"

#include <QLineEdit>

// With no record shown there is nothing to lose.
bool wCliFor::leaveChangedRecord() {
    if (!DataCtrl->ToSave || !RecordShown()) return true;
    return mFunz::ShowQuestionYesNo(App::kAttenzione(), kDatiModificati(), App::kSeiSicuro());
}

// New asks before it drops unsaved changes, as the moves do. The stamps come
// from one reading of the clock; the name texts are values of the new row.
void wCliFor::DataCtrl_BeforeRecordNew(bool& cancel, std::vector<ZarnDataField>& fields) {
    DataCtrl->CheckToSaveBefore();
    if (!leaveChangedRecord()) {
        cancel = true;
        return;
    }
    // A search may leave the new row out of the rows shown, and the form
    // would then stand on another row: the whole register is shown again.
    if (searched_) {
        txtSearch->txtFind->clear();
        searched_ = false;
        runQuery(std::nullopt);
    }
    const orv::Date now = Now();
    fields.push_back({txtID_AN02->DbField, QVariant::fromValue(static_cast<qlonglong>(session::LoggedInUserId()))});
    fields.push_back({txtGUID->DbField, mFunz::GenerateNewGUID()});
    fields.push_back({txtLASTDATE->DbField, now.SQLDate()});
    fields.push_back({txtLASTTIME->DbField, now.LongTime()});
    if (TipoCliFor == mEnumaratios::Fornitori) {
        fields.push_back({txtRAGSOC->DbField, kLblRagSoc()});
    } else {
        fields.push_back({txtNOME->DbField, kLblNome()});
        fields.push_back({txtCOGNOME->DbField, kLblCognone()});
    }
}

// The keyboard leaves New for the new row, as Tab enters its first field:
// the text selected, so a preset name is typed over.
void wCliFor::DataCtrl_AfterRecordNew() { firstField()->setFocus(Qt::TabFocusReason); }

void wCliFor::DataCtrl_BeforeRecordSave(bool&) {
    const orv::Date now = Now();
    txtLASTDATE->SetStringValue(now.SQLDate());
    txtLASTTIME->SetStringValue(now.LongTime());
}

void wCliFor::DataCtrl_FieldsRequired() {
    mFunz::ShowDialog(App::kAttenzione(), kFieldsRequired1(), kFieldsRequired2(), false);
}

void wCliFor::DataCtrl_BeforeRecordDelete(bool& cancel) {
    const QString message = TipoCliFor == mEnumaratios::Fornitori ? kSupplierDeleting() : kCustomerDeleting();
    if (!mFunz::ShowQuestionYesNo(App::kAttenzione(), message, App::kSeiSicuro())) cancel = true;
}

// A date of birth whose typing names no day stays for the user to mend,
// told why; nothing was written.
void wCliFor::DataCtrl_DateRefused(const QString& explanation) {
    mFunz::ShowDialog(App::kAttenzione(), App::kImposSave(), explanation, false);
}

// What was not done and the navigator's reason; the form keeps the typing.
// A step cancelled by this window's question or notice is no failure.
void wCliFor::DataCtrl_StepFailed(const ZarnDataFailure& failure) {
    using Step = ZarnDataFailure::Step;
    // A row stored but not shown again is no failure to create it.
    const QString what = failure.stored               ? kNewNotShown()
                         : failure.step == Step::New  ? kImposNew()
                         : failure.step == Step::Save ? App::kImposSave()
                                                      : App::kImposDel();
    QString message = failure.text;
    if (!failure.reason.isEmpty()) message += QStringLiteral(": ") + failure.reason;
    ErrorReporter::Error(what, orv::Failure{static_cast<int>(failure.code), message},
                         ErrorReporter::KindOf(failure.cause));
}

void wCliFor::DataCtrl_BeforeMoveRecord(bool& cancel) {
    if (!leaveChangedRecord()) cancel = true;
}

void wCliFor::DataView_BeforeRowSelectChange(int64_t, int64_t, bool& cancel) {
    DataCtrl->CheckToSaveBefore();
    if (!leaveChangedRecord()) cancel = true;
}

// The pattern keeps the meaning of "%" and "_"; every quote reaches the
// database inside the bound pattern. A search drops no unsaved change
// without asking.
void wCliFor::txtSearch_Search(ZarnSearchField* field, const QString& text) {
    DataCtrl->CheckToSaveBefore();
    if (leaveChangedRecord()) {
        runQuery(QStringLiteral("%") + text.trimmed() + QStringLiteral("%"));
        searched_ = true;
    }
    field->SetTextFocus();
    field->SelectAll();
}

bool wCliFor::RecordShown() const { return DataCtrl->RecordCount > 0 && !txtID->StringValue().isEmpty(); }

orv::Condition wCliFor::shownRow() const {
    return orv::Condition::Compare(Prefix + QStringLiteral("_ID"), "=", static_cast<long long>(txtID->IntegerValue()));
}
