#pragma once

// The index check shared by the list models: an index of this model, with a
// row and column inside it.

#include <QAbstractItemModel>
#include <QModelIndex>

namespace tessaro::ui {

inline bool isRowOf(const QAbstractItemModel *model, const QModelIndex &index)
{
    return index.isValid() && index.model() == model && index.row() >= 0 && index.column() >= 0 &&
           index.row() < model->rowCount();
}

} // namespace tessaro::ui
