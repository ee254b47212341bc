#include "platform/db/TableCursor.h"

#include <algorithm>
#include <unordered_set>

#include <sqlcipher/sqlite3.h>

namespace platform {

void TableCursor::setConnection(ConnectionPtr conn) {
    conn_ = std::move(conn);
    parsed_ = ParsedRecordSource();
    columns_.clear();
    rows_.reset();
    current_ = 0;
    pos_ = -1;
    eof_ = bof_ = true;
    cachedRow_ = 0;
    rowStmt_.reset();
    editMode_ = EditMode::None;
}

void TableCursor::close() { setConnection(nullptr); }

bool TableCursor::fail(const QString& why) {
    lastError_ = why;
    return false;
}

int TableCursor::fieldIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TableCursor::selectRowIds(const QString& extraWhere) const {
    QString sql = "SELECT rowid FROM " + quoteIdent(parsed_.table);
    QStringList conds;
    if (!parsed_.where.sql.isEmpty()) conds << "(" + parsed_.where.sql + ")";
    if (!extraWhere.isEmpty()) conds << "(" + extraWhere + ")";
    if (!conds.isEmpty()) sql += " WHERE " + conds.join(" AND ");
    sql += " ORDER BY " + (parsed_.orderBy.isEmpty() ? QString("rowid") : parsed_.orderBy + ", rowid");
    return sql;
}

bool TableCursor::Refresh() {
    editMode_ = EditMode::None;
    rows_.reset();
    current_ = 0;
    pos_ = -1;
    eof_ = bof_ = true;
    noMatch_ = false;
    deletedCurrent_ = false;
    cachedRow_ = 0;
    rowStmt_.reset();
    if (!conn_) {
        parsed_ = ParsedRecordSource();
        columns_.clear();
        return fail("the cursor is not bound to a database");
    }
    QString err;
    Connection* c = conn_.get();
    if (!parseRecordSource(recordSource_, [c](const QString& t) { return c->columns(t); }, &parsed_, &err)) {
        columns_.clear();
        return fail(err);
    }
    parsed_.table = conn_->tableName(parsed_.table);
    columns_ = parsed_.columns.isEmpty() ? conn_->columns(parsed_.table) : parsed_.columns;
    Statement st(*conn_, selectRowIds(QString()) + " LIMIT 1");
    if (!st.ok()) return fail(conn_->lastError());
    st.bindAll(parsed_.where.params);
    if (st.step()) {
        current_ = st.columnInt64(0);
        pos_ = 0;
        eof_ = bof_ = false;
    } else if (!st.done()) {
        return fail(conn_->lastErrorReason());   // a table that cannot be read is not an empty one
    }
    return true;
}

bool TableCursor::materialize() {
    if (rows_) return true;
    if (!opened()) return false;
    Statement st(*conn_, selectRowIds(QString()));
    if (!st.ok()) return fail(conn_->lastError());
    st.bindAll(parsed_.where.params);
    std::vector<qint64> ids;
    while (st.step()) ids.push_back(st.columnInt64(0));
    if (!st.done()) return fail(conn_->lastErrorReason());
    rows_ = std::move(ids);
    if (current_ != 0) {
        const auto it = std::find(rows_->begin(), rows_->end(), current_);
        pos_ = it == rows_->end() ? -1 : int(it - rows_->begin());
    }
    return true;
}

bool TableCursor::isEOF() const { return eof_; }
bool TableCursor::isBOF() const { return bof_; }

qint64 TableCursor::currentRowId() const { return (eof_ || bof_) ? 0 : current_; }

bool TableCursor::moveToEnd(bool last) {
    editMode_ = EditMode::None;
    deletedCurrent_ = false;
    if (!opened() || !materialize()) return false;
    if (rows_->empty()) {
        eof_ = bof_ = true;
        current_ = 0;
        pos_ = -1;
        return false;
    }
    pos_ = last ? int(rows_->size()) - 1 : 0;
    current_ = (*rows_)[pos_];
    eof_ = bof_ = false;
    return true;
}

bool TableCursor::MoveFirst() { return moveToEnd(false); }
bool TableCursor::MoveLast() { return moveToEnd(true); }

bool TableCursor::MoveNext() {
    editMode_ = EditMode::None;
    if (!opened() || eof_) return false;
    if (!materialize()) return false;
    if (deletedCurrent_) deletedCurrent_ = false;  // the row after the deleted one now stands at pos_
    else ++pos_;
    bof_ = false;
    if (pos_ >= int(rows_->size())) {
        pos_ = int(rows_->size());
        eof_ = true;
        current_ = 0;
        return false;
    }
    current_ = (*rows_)[pos_];
    return true;
}

bool TableCursor::MovePrevious() {
    editMode_ = EditMode::None;
    if (!opened() || bof_) return false;
    if (!materialize()) return false;
    deletedCurrent_ = false;
    --pos_;
    eof_ = false;
    if (pos_ < 0) {
        pos_ = -1;
        bof_ = true;
        current_ = 0;
        return false;
    }
    current_ = (*rows_)[pos_];
    return true;
}

int TableCursor::RecordCount() {
    if (!opened()) return 0;
    if (rows_) return int(rows_->size());
    QString sql = "SELECT count(*) FROM " + quoteIdent(parsed_.table);
    if (!parsed_.where.sql.isEmpty()) sql += " WHERE " + parsed_.where.sql;
    Statement st(*conn_, sql);
    st.bindAll(parsed_.where.params);
    return st.step() ? int(st.columnInt64(0)) : 0;
}

bool TableCursor::findFrom(const QString& criteria, bool afterCurrent) {
    editMode_ = EditMode::None;
    noMatch_ = true;
    if (!opened()) return fail("the cursor has no open record source");
    SqlFragment crit;
    QString err;
    if (!parseCriteria(criteria, conn_->columns(parsed_.table), &crit, &err)) return fail(err);
    QVector<QVariant> params = parsed_.where.params;
    params += crit.params;
    if (!afterCurrent) {
        // Collect the matching rows without an ordering, so that the engine can use the key's
        // index, then take the first of them in the source's order.
        QString sql = "SELECT rowid FROM " + quoteIdent(parsed_.table) + " WHERE ";
        if (!parsed_.where.sql.isEmpty()) sql += "(" + parsed_.where.sql + ") AND ";
        sql += "(" + crit.sql + ")";
        Statement st(*conn_, sql);
        if (!st.ok()) return fail(conn_->lastError());
        st.bindAll(params);
        std::vector<qint64> hits;
        while (st.step()) hits.push_back(st.columnInt64(0));
        if (hits.empty()) return false;
        qint64 first = hits.front();
        if (hits.size() > 1) {
            if (parsed_.orderBy.isEmpty() && !rows_) {
                first = *std::min_element(hits.begin(), hits.end());
            } else {
                if (!materialize()) return false;
                const std::unordered_set<qint64> set(hits.begin(), hits.end());
                const auto it = std::find_if(rows_->begin(), rows_->end(), [&](qint64 id) { return set.count(id) > 0; });
                if (it == rows_->end()) return false;
                first = *it;
            }
        }
        current_ = first;
        deletedCurrent_ = false;
        pos_ = -1;
        if (rows_) {
            const auto it = std::find(rows_->begin(), rows_->end(), current_);
            pos_ = it == rows_->end() ? -1 : int(it - rows_->begin());
            if (pos_ < 0) {
                rows_.reset();
                materialize();
            }
        }
        eof_ = bof_ = false;
        noMatch_ = false;
        return true;
    }
    if (!materialize()) return false;
    Statement st(*conn_, selectRowIds(crit.sql));
    if (!st.ok()) return fail(conn_->lastError());
    st.bindAll(params);
    std::unordered_set<qint64> hits;
    while (st.step()) hits.insert(st.columnInt64(0));
    const int start = deletedCurrent_ ? pos_ : pos_ + 1;
    for (int i = std::max(0, start); i < int(rows_->size()); ++i) {
        if (hits.count((*rows_)[i])) {
            pos_ = i;
            current_ = (*rows_)[i];
            deletedCurrent_ = false;
            eof_ = bof_ = false;
            noMatch_ = false;
            return true;
        }
    }
    return false;
}

bool TableCursor::FindFirst(const QString& criteria) { return findFrom(criteria, false); }
bool TableCursor::FindNext(const QString& criteria) { return findFrom(criteria, true); }

void TableCursor::loadRow() const {
    const qint64 id = currentRowId();
    if (id == 0 || deletedCurrent_) {
        cachedRow_ = 0;
        rowValues_.clear();
        return;
    }
    if (cachedRow_ == id) return;
    if (!rowStmt_) {
        QStringList cols;
        for (const QString& c : columns_) cols << quoteIdent(c);
        rowStmt_ = std::make_unique<Statement>(*conn_, "SELECT " + cols.join(", ") + " FROM " +
                                                           quoteIdent(parsed_.table) + " WHERE rowid = ?");
    }
    Statement& st = *rowStmt_;
    st.reset();
    st.bind(1, id);
    rowValues_.clear();
    if (st.step())
        for (int i = 0; i < columns_.size(); ++i) rowValues_.push_back(st.column(i));
    st.reset();
    cachedRow_ = id;
}

QVariant TableCursor::field(int ordinal) const {
    if (ordinal < 0 || ordinal >= columns_.size()) return {};
    if (editMode_ != EditMode::None) return buffer_.value(ordinal);
    if (!opened()) return {};
    loadRow();
    return rowValues_.value(ordinal);
}

QVariant TableCursor::field(const QString& name) const { return field(fieldIndex(name)); }

bool TableCursor::setField(int ordinal, const QVariant& value) {
    if (editMode_ == EditMode::None) return fail("a field is written without Edit or AddNew");
    if (ordinal < 0 || ordinal >= columns_.size()) return fail("no such field");
    buffer_[ordinal] = value;
    dirty_[ordinal] = true;
    return true;
}

bool TableCursor::setField(const QString& name, const QVariant& value) {
    const int i = fieldIndex(name);
    if (i < 0) return fail("no such field: " + name);
    return setField(i, value);
}

bool TableCursor::Edit() {
    editMode_ = EditMode::None;
    if (!opened() || currentRowId() == 0 || deletedCurrent_) return fail("there is no current row to edit");
    loadRow();
    buffer_ = rowValues_;
    buffer_.resize(columns_.size());
    dirty_ = QVector<bool>(columns_.size(), false);
    editMode_ = EditMode::Edit;
    return true;
}

bool TableCursor::AddNew() {
    editMode_ = EditMode::None;
    if (!opened()) return fail("the cursor has no open record source");
    buffer_ = QVector<QVariant>(columns_.size());
    dirty_ = QVector<bool>(columns_.size(), false);
    editMode_ = EditMode::Add;
    return true;
}

void TableCursor::CancelUpdate() { editMode_ = EditMode::None; }

bool TableCursor::Update() {
    if (editMode_ == EditMode::None) return fail("Update without Edit or AddNew");
    const EditMode mode = editMode_;
    editMode_ = EditMode::None;
    QStringList names;
    QVector<QVariant> values;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!dirty_[i]) continue;
        names << quoteIdent(columns_[i]);
        values << buffer_[i];
    }
    if (mode == EditMode::Edit) {
        if (names.isEmpty()) return true;
        QStringList sets;
        for (const QString& n : names) sets << n + " = ?";
        Statement st(*conn_, "UPDATE " + quoteIdent(parsed_.table) + " SET " + sets.join(", ") + " WHERE rowid = ?");
        st.bindAll(values);
        st.bind(values.size() + 1, current_);
        if (!st.exec()) return fail(conn_->lastError());
        cachedRow_ = 0;
        lastModified_ = current_;
        return true;
    }
    QString sql = "INSERT INTO " + quoteIdent(parsed_.table);
    if (names.isEmpty()) {
        sql += " DEFAULT VALUES";
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << "?";
        sql += " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
    Statement st(*conn_, sql);
    st.bindAll(values);
    if (!st.exec()) return fail(conn_->lastError());
    lastModified_ = sqlite3_last_insert_rowid(conn_->handle());
    // A new row joins the end of the open recordset, whatever its order; the current row stays.
    if (rows_) rows_->push_back(lastModified_);
    else if (current_ == 0) materialize();
    return true;
}

bool TableCursor::Delete() {
    editMode_ = EditMode::None;
    const qint64 id = currentRowId();
    if (!opened() || id == 0 || deletedCurrent_) return fail("there is no current row to delete");
    if (!materialize()) return false;
    Statement st(*conn_, "DELETE FROM " + quoteIdent(parsed_.table) + " WHERE rowid = ?");
    st.bind(1, id);
    if (!st.exec()) return fail(conn_->lastError());
    if (pos_ >= 0 && pos_ < int(rows_->size()) && (*rows_)[pos_] == id) rows_->erase(rows_->begin() + pos_);
    deletedCurrent_ = true;
    cachedRow_ = 0;
    return true;
}

}  // namespace platform
