// Placeholder translation unit for an empty internal library.
