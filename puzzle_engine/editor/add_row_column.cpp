/*
 * Builds one group holding a row brush and a column brush and appends it to the caller's list.
 */
#include "puzzle_engine/editor/add_row_column.h"

void AddRowColumn::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  // Without a config both brushes are still offered, only with null sprites.
  const auto* config = levelEditorViewConfig;
  using D = AddRowOrColumnBrush::Dimension;
  std::vector<std::shared_ptr<ABrush>> brushes{
      std::make_shared<AddRowOrColumnBrush>(D::Row, config ? config->addRowBrushSprite : nullptr),
      std::make_shared<AddRowOrColumnBrush>(D::Column, config ? config->addColumnBrushSprite : nullptr)};
  brushGroups.push_back(std::make_shared<BrushGroup>(
      "Add Row/Column BrushGroup", config ? config->addRowOrColumnBrushGroupSprite : nullptr, std::move(brushes)));
}
