#include "console/CallCatalog.h"

#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"
#include "shell/Globals.h"

#include <algorithm>

namespace console {

namespace {

int32_t Number(const platform::TableCursor& c, const QString& name) {
    const QVariant v = c.field(name);
    if (v.isNull()) return NullNumber;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return NullNumber;
    return static_cast<int32_t>(d);
}

// "ORDER BY Index": Null first, then ascending; equal keys keep the table order.
bool IndexLess(const CallRow* a, const CallRow* b) {
    if (a->Index == NullNumber || b->Index == NullNumber) return a->Index == NullNumber && b->Index != NullNumber;
    return a->Index < b->Index;
}

}  // namespace

CallCatalog::CallCatalog(platform::TableCursor& callCursor, platform::TableCursor& moveCursor, QString moveTable)
    : callCursor_(callCursor), moveCursor_(moveCursor), moveTable_(std::move(moveTable)) {}

void CallCatalog::Invalidate() {
    InvalidateCalls();
    movesRead_ = false;
    moves_.clear();
}

void CallCatalog::InvalidateCalls() {
    callsLoaded_ = false;
    calls_.clear();
    byID_.clear();
    levelCalls_.clear();
    groupCalls_.clear();
    variants_.clear();
    variantsByIndex_.clear();
}

void CallCatalog::ReadCalls() {
    if (!callsLoaded_) return;
    const platform::ConnectionPtr& conn = callCursor_.connection();
    if (conn == callsConnection_.lock() && (!conn || conn->tableWrites(QStringLiteral("Calls")) == callsWrites_)) return;
    InvalidateCalls();
}

void CallCatalog::loadCalls() {
    callsLoaded_ = true;
    ++callReads_;
    calls_.clear();
    byID_.clear();
    const platform::ConnectionPtr& conn = callCursor_.connection();
    callsConnection_ = conn;
    callsWrites_ = conn ? conn->tableWrites(QStringLiteral("Calls")) : 0;
    callCursor_.setRecordSource(QStringLiteral("Calls"));
    if (callCursor_.Refresh()) {
        for (; !callCursor_.isEOF(); callCursor_.MoveNext()) {
            CallRow r;
            r.CallID = Number(callCursor_, QStringLiteral("CallID"));
            r.CGroup = Number(callCursor_, QStringLiteral("CGroup"));
            r.Index = Number(callCursor_, QStringLiteral("Index"));
            r.Name = callCursor_.text(QStringLiteral("Name"));
            r.Short = callCursor_.text(QStringLiteral("Short"));
            r.Key = callCursor_.text(QStringLiteral("Key"));
            r.Spk = callCursor_.text(QStringLiteral("Spk"));
            r.Gen = Number(callCursor_, QStringLiteral("Gen"));
            r.Var = Number(callCursor_, QStringLiteral("Var"));
            r.Hex = Number(callCursor_, QStringLiteral("Hex"));
            calls_.push_back(std::move(r));
        }
    }
    for (size_t i = 0; i < calls_.size(); ++i) byID_.emplace(calls_[i].CallID, i);
    callCursor_.Refresh();   // back on the first row of the whole table
    CancelFlag = 0;
}

const std::vector<CallRow>& CallCatalog::Calls() {
    if (!callsLoaded_) loadCalls();
    return calls_;
}

std::vector<QString> CallCatalog::Names() {
    std::vector<QString> out;
    for (const CallRow& r : Calls()) out.push_back(r.Name);
    return out;
}

const CallRow* CallCatalog::Call(int32_t callID) {
    if (!callsLoaded_) loadCalls();
    auto it = byID_.find(callID);
    return it == byID_.end() ? nullptr : &calls_[it->second];
}

std::vector<const CallRow*> CallCatalog::select(bool (*keep)(const CallRow&, int32_t), int32_t arg,
                                                bool byIndex) const {
    std::vector<const CallRow*> out;
    for (const CallRow& r : calls_)
        if (keep(r, arg)) out.push_back(&r);
    if (byIndex) std::stable_sort(out.begin(), out.end(), IndexLess);
    return out;
}

const std::vector<const CallRow*>& CallCatalog::LevelCalls(int cgroup) {
    if (!callsLoaded_) loadCalls();
    auto it = levelCalls_.find(cgroup);
    if (it != levelCalls_.end()) return it->second;
    auto keep = [](const CallRow& r, int32_t g) { return SqlEq(r.CGroup, g) && SqlLt(r.Var, 1) && SqlLt(r.Gen, 2); };
    return levelCalls_.emplace(cgroup, select(keep, cgroup, true)).first->second;
}

const std::vector<const CallRow*>& CallCatalog::GroupCalls(int cgroup) {
    if (!callsLoaded_) loadCalls();
    auto it = groupCalls_.find(cgroup);
    if (it != groupCalls_.end()) return it->second;
    auto keep = [](const CallRow& r, int32_t g) { return SqlEq(r.CGroup, g) && SqlLt(r.Gen, 2); };
    return groupCalls_.emplace(cgroup, select(keep, cgroup, true)).first->second;
}

const std::vector<const CallRow*>& CallCatalog::Variants(int32_t headID) {
    if (!callsLoaded_) loadCalls();
    auto it = variants_.find(headID);
    if (it != variants_.end()) return it->second;
    auto keep = [](const CallRow& r, int32_t h) { return SqlEq(r.Var, h) && SqlLt(r.Gen, 2); };
    return variants_.emplace(headID, select(keep, headID, false)).first->second;
}

const std::vector<const CallRow*>& CallCatalog::VariantsByIndex(int32_t headID) {
    if (!callsLoaded_) loadCalls();
    auto it = variantsByIndex_.find(headID);
    if (it != variantsByIndex_.end()) return it->second;
    auto keep = [](const CallRow& r, int32_t h) { return SqlEq(r.Var, h) && SqlLt(r.Gen, 2); };
    return variantsByIndex_.emplace(headID, select(keep, headID, true)).first->second;
}

// ---- Moves -------------------------------------------------------------------------------------

void FormationMoves::add(int32_t mvID, QStringView code) {
    const auto first = static_cast<uint32_t>(blocks_.size());
    const int count = ParseActBlocks(code, blocks_);
    moves_.push_back({mvID, first, static_cast<uint32_t>(count)});
}

void FormationMoves::Seal() {
    std::stable_sort(moves_.begin(), moves_.end(), [](const Move& a, const Move& b) { return a.mvID < b.mvID; });
    moves_.erase(std::unique(moves_.begin(), moves_.end(), [](const Move& a, const Move& b) { return a.mvID == b.mvID; }),
                 moves_.end());
    moves_.shrink_to_fit();
    blocks_.shrink_to_fit();
}

bool CallCatalog::movesCurrent() {
    if (!movesRead_) return false;
    const platform::ConnectionPtr& conn = moveCursor_.connection();
    if (conn != movesConnection_.lock()) return false;
    return !conn || conn->tableWrites(moveTable_) == movesWrites_;
}

void CallCatalog::ReadMoves() {
    if (!movesCurrent()) readMoves();
}

const FormationMoves& CallCatalog::Moves(int32_t formID) {
    ReadMoves();
    const auto it = moves_.find(formID);
    return it == moves_.end() ? noMoves_ : it->second;
}

std::unordered_map<int32_t, QString> CallCatalog::MoveCodes(int32_t formID) {
    std::unordered_map<int32_t, QString> codes;
    const platform::ConnectionPtr& conn = moveCursor_.connection();
    const QString table = conn ? conn->tableName(moveTable_) : QString();
    if (table.isEmpty()) return codes;
    platform::Statement st(*conn, QStringLiteral("SELECT MvID, Move FROM %1 WHERE FormID = ?1 ORDER BY rowid")
                                      .arg(platform::quoteIdent(table)));
    st.bind(1, formID);
    while (st.step()) {
        const QVariant id = st.column(0);
        if (!id.isNull()) codes.emplace(static_cast<int32_t>(id.toDouble()), st.columnText(1));
    }
    CancelFlag = 0;
    return codes;
}

size_t CallCatalog::moveBytes() const {
    size_t n = moves_.bucket_count() * sizeof(void*);
    for (const auto& [formID, set] : moves_) n += sizeof(std::pair<const int32_t, FormationMoves>) + sizeof(void*) + set.bytes();
    return n;
}

// One scan of the table in its own order (so that of two rows with one MvID the first is
// found); a row without FormID or MvID belongs to no formation's moves.
void CallCatalog::readMoves() {
    ++moveReads_;
    movesRead_ = true;
    moves_.clear();
    const platform::ConnectionPtr& conn = moveCursor_.connection();
    movesConnection_ = conn;
    if (!conn) return;
    movesWrites_ = conn->tableWrites(moveTable_);
    const QString table = conn->tableName(moveTable_);
    if (table.isEmpty()) return;
    platform::Statement st(*conn, QStringLiteral("SELECT FormID, MvID, Move FROM %1 ORDER BY rowid").arg(platform::quoteIdent(table)));
    int32_t lastForm = NullNumber;
    FormationMoves* set = nullptr;
    while (st.step()) {
        const QVariant form = st.column(0);
        const QVariant id = st.column(1);
        if (form.isNull() || id.isNull()) continue;
        const auto formID = static_cast<int32_t>(form.toDouble());
        if (!set || formID != lastForm) {
            set = &moves_[formID];
            lastForm = formID;
        }
        set->add(static_cast<int32_t>(id.toDouble()), st.columnText(2));
    }
    for (auto& [formID, formation] : moves_) formation.Seal();
    CancelFlag = 0;
}

}  // namespace console
