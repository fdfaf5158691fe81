#pragma once
// Placeholder until the harness lands.
