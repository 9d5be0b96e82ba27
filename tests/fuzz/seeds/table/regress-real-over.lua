return {1e309, -1e309, 1e-400}
