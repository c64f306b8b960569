#pragma once
// Makers of the files the tests and benchmarks use.
