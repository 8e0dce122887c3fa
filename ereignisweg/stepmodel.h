#pragma once

#include "recorder.h"
#include "steproles.h"

#include <QAbstractItemModel>

#include <deque>
#include <vector>

namespace ereignisweg {

// The recorder's blocks and steps as an item model (see steproles.h): the top-level rows are the
// blocks, their children the steps. It follows the recorder when told to, by sync(): it only
// appends rows, drops the oldest blocks and tells of changed steps, so that a view lays out and
// paints only what is new.
class StepModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit StepModel(Recorder& recorder, QObject* parent = nullptr);
    ~StepModel() override;

    // Brings the rows up to the recorder's steps.
    void sync();

    // The step of a step row, or nullptr.
    const Step* stepAt(const QModelIndex& index) const;
    // The block row of that number, or an invalid index.
    QModelIndex blockIndex(int number) const;
    QModelIndex newestBlock() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "Aktion 3", "Aktion 0: Programmstart".
    static QString blockTitle(int number, const QString& input = {});
    static QString shortPlace(const Step& step);

private:
    // A step's texts as its row shows them, worked out at their first need: views ask for
    // them at every layout and paint, and building them again each time was much of a step's
    // cost with the window open. A step that learns more has them worked out anew.
    struct Texts {
        bool known = false;
        QString call;      // call()
        QString values;    // valuesText()
        QString shownCall; // the call column: nested, with its values
        QString place;     // shortPlace()
    };
    // A block as the rows show it: its number and how many of its steps have rows.
    struct Shown {
        int number;
        int steps;
        mutable std::vector<Texts> texts; // by step, as far as asked
    };
    const Block* recorded(int number) const;
    const Texts& textsOf(const QModelIndex& index, const Step& step) const;
    QVariant stepData(const QModelIndex& index, const Step& step, int column, int role) const;

    Recorder& recorder_;
    std::deque<Shown> shown_;
    mutable Texts scratch_; // for a step whose block has no rows
};

} // namespace ereignisweg
