// Whether this tab has let another tab of the page's origin play (page/tabs.js). Its record in memory is
// then no longer the one kept, so it runs no more frames and answers no more script lines.
#pragma once

namespace mervalo {

bool handedToAnotherTab();

}  // namespace mervalo
