/*
 * Supplies the support service with a user name, opens its FAQ from a coroutine, and sorts consent
 * links into web addresses, FAQ ids and nothing.
 */
#include "shell/services/helpshift_commands.h"

#include "engine/core/coroutine.h"
#include "engine/platform/url_opener.h"

std::string HelpshiftMetaDataProviderCommand::GetUsername() {
  if (!_facebookManager || !_facebookManager->IsLoggedIn()) return {};
  return _facebookManager->MainUser().Name;
}

std::shared_ptr<engine::RoutineHandle> HelpshiftShowFAQCommand::ExecuteAsync(const std::string& faqId) {
  auto self = std::static_pointer_cast<HelpshiftShowFAQCommand>(shared_from_this());
  // The values are passed as parameters because a coroutine keeps those in its own frame, whereas
  // captures would die with the temporary lambda. The shared self keeps the command alive while
  // the routine exists.
  engine::Coroutine routine = [](std::shared_ptr<HelpshiftShowFAQCommand> self, std::string faqId) -> engine::Coroutine {
    if (self->_helpshiftService) {
      if (faqId.empty())
        self->_helpshiftService->ShowFAQ(*self);
      else
        self->_helpshiftService->ShowSingleFAQ(faqId, *self);
    }
    co_yield nullptr;
  }(self, faqId);
  return StartCoroutine(std::move(routine).Share());
}

ConsentLinkTarget ClassifyConsentLink(std::string_view link) {
  if (engine::IsOpenableUrl(link)) return ConsentLinkTarget::WebAddress;
  if (link.empty() || link.size() > 64) return ConsentLinkTarget::Nothing;
  // After the URL test, only letters, digits, "-" and "_" make an id: "data-use" is an Faq, "data
  // use" is Nothing.
  for (unsigned char c : link)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
      return ConsentLinkTarget::Nothing;
  return ConsentLinkTarget::Faq;
}
