#pragma once
// A vertical table of many rows that keeps only the visible ones as cells. The data
// source answers the row count, each row's height and the cell for a row; it asks
// GetReusableCell(reuseIdentifier) first and makes a new cell only when none is free.
// Cells that scroll out go back to the free list of their identifier (inactive), so a
// table of 10,000 rows lives with the handful of cells that fit its viewport.
//
// The table sits on a ScrollRect (vertical) whose content it sizes to the rows' total
// height; scrollY is the distance scrolled from the top (a value a tween can animate).
//
//   class Rows : public ITableViewDataSource { ... };
//   table->dataSource = &rows;
//   table->ReloadData();
//   tweens::To([t] { return t->scrollY(); }, [t](const float& y) { t->SetScrollY(y); },
//              t->GetScrollYForRow(40, true), 0.75f);
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_event.h"

namespace engine {

class TableView;

class TableViewCell : public Component {
 public:
  std::string reuseIdentifier;
  // The row it shows, or -1 while free.
  int row() const { return row_; }

 private:
  friend class TableView;
  int row_ = -1;
};

// A cell with nothing more than its identifier (for rows whose content lives in children).
class PlainTableViewCell final : public Copyable<PlainTableViewCell, TableViewCell> {};

class ITableViewDataSource {
 public:
  virtual ~ITableViewDataSource() = default;
  virtual int GetNumberOfRowsForTableView(TableView& table) = 0;
  virtual float GetHeightForRowInTableView(TableView& table, int row) = 0;
  virtual TableViewCell* GetCellForRowInTableView(TableView& table, int row) = 0;
};

class TableView final : public Copyable<TableView> {
 public:
  struct Range {
    int from = 0;
    int count = 0;
    int last() const { return from + count - 1; }
    bool operator==(const Range&) const = default;
  };

  ITableViewDataSource* dataSource = nullptr;  // not owned; the screen that shows the table
  Ref<ScrollRect> scrollRect;                  // null: the ScrollRect on this object
  // Rows kept beyond each edge of the viewport.
  int extraRows = 0;
  UiEvent<int, TableViewCell&> onCellBecameVisible;

  TableView() = default;
  TableView(const TableView& other) : Copyable(other), scrollRect(other.scrollRect), extraRows(other.extraRows) {}

  void VisitReferences(ReferenceVisitor& visit) override { visit("scrollRect", scrollRect, false); }
  void LateUpdate() override;

  // Asks the data source again for everything and shows the rows at the current position.
  void ReloadData();
  // A free cell of that identifier (made active), or null.
  TableViewCell* GetReusableCell(const std::string& reuseIdentifier);
  // The cell shown for a row, or null.
  TableViewCell* GetCellAtRow(int row) const;

  Range visibleRowRange() const { return visible_; }
  int rowCount() const { return static_cast<int>(tops_.empty() ? 0 : tops_.size() - 1); }
  // The scroll position that puts the row's top at the viewport's top (above), or its
  // bottom at the viewport's bottom; clamped to what can be scrolled.
  float GetScrollYForRow(int row, bool above) const;
  float scrollY() const;
  void SetScrollY(float y);
  float scrollableHeight() const;
  float contentHeight() const { return tops_.empty() ? 0.f : tops_.back(); }
  // Cells made so far (shown and free).
  int cellCount() const { return static_cast<int>(shown_.size() + free_.size()); }

 private:
  ScrollRect* Scroll() const;
  float ViewportHeight() const;
  void Refresh(bool force);
  void Release(TableViewCell& cell);
  void Place(TableViewCell& cell, int row);

  std::vector<float> tops_;  // tops_[r] = top of row r from the content's top; tops_[n] = total
  std::vector<Ref<TableViewCell>> shown_;
  std::vector<Ref<TableViewCell>> free_;
  Range visible_;
  float lastScrollY_ = -1.f;
  float lastViewport_ = -1.f;
};

}  // namespace engine
