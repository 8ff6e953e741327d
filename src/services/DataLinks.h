#pragma once
// Points the data layer's platform-service links (cloud slot, analytics, ad flag, store
// receipts, attribution id) at the service managers. Safe to run again; restart keeps them.
void InstallServiceDataLinks();
