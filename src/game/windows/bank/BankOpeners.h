#pragma once

namespace game {

/// Registers the components of the bank and the offer windows.
void RegisterBankAndOfferWindows();

} // namespace game
