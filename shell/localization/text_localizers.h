#pragma once
// Components that show the localized text of a key on a label and rewrite it whenever the
// language changes. QMTextLocalizer is the one every localized label carries; the
// abstract bases say where a text goes (a custom target, the label on the object, or the
// first label below a button or toggle on it).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/culture/culture_info.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

// The hook through which a custom component receives a localized text instead of a label.
class ALocalizableComponent : public engine::Component {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class ATextLocalizer : public engine::Component {
 public:
  std::string key;

  virtual engine::CultureInfo CultureInfo() const = 0;
  virtual std::string GetText(const std::string& key) const = 0;
  virtual void AddLanguageChangedListener() {}
  virtual void RemoveLanguageChangedListener() {}
  virtual void SetLocalizedText(const std::string& text) = 0;

  void SetKey(std::string newKey);
  // Nothing for an empty key.
  void Refresh();

  void Start() override;
  void OnDestroy() override;
};

// The first label on the object or below it, inactive ones included.
engine::Ref<engine::Label> GetLabel(const engine::Component& host);

// Writes to the engine's label (plain text use).
class AStandardTextLocalizer : public ATextLocalizer {
 public:
  engine::Ref<ALocalizableComponent> target;
  void SetLocalizedText(const std::string& text) override;

 protected:
  engine::Ref<engine::Label> textComponent;
  engine::Ref<engine::Button> buttonComponent;
  engine::Ref<engine::Toggle> toggleComponent;
};

// Writes to rich labels: a screen label, or a world-space one that sorts with sprites.
class AGlyphTextLocalizer : public ATextLocalizer {
 public:
  engine::Ref<ALocalizableComponent> target;
  void SetLocalizedText(const std::string& text) override;

 protected:
  engine::Ref<engine::Label> textComponent;
  engine::Ref<engine::Label> textComponent3d;
  engine::Ref<engine::Button> buttonComponent;
  engine::Ref<engine::Toggle> toggleComponent;
};

class QMTextLocalizer final : public engine::Copyable<QMTextLocalizer, AGlyphTextLocalizer> {
 public:
  engine::CultureInfo CultureInfo() const override;
  // Shaped right to left while Arabic is the language.
  std::string GetText(const std::string& key) const override;
  void AddLanguageChangedListener() override;
  void RemoveLanguageChangedListener() override;
};
