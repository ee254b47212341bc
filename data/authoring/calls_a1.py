"""The A1 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary."""
